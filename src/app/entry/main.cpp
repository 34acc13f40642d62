#include "ui/application.h"

int main(int argc, char* argv[]) {
    return etiket::runApplication(argc, argv);
}
