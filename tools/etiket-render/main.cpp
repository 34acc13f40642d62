#include "etiket_render.h"

int main(int argc, char* argv[]) {
    return etiket::cli::etiketRenderMain(argc, argv);
}
