#include "etiket_render.h"

#include "app/qt_arguments.h"
#include "calibrate_command.h"
#include "fields_command.h"
#include "print_command.h"
#include "render_command.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QString>
#include <QTextStream>

#include <cstring>
#include <memory>
#include <unistd.h>

namespace etiket::cli {

namespace {

struct Subcommand {
    const char16_t* name;
    int (*run)(const QStringList& arguments, CliOutput& io);
    QString (*usage)();
};

// One entry per subcommand; each lives in a file of its own.
constexpr Subcommand kSubcommands[] = {
    {u"fields", &runFieldsCommand, &fieldsUsage},
    {u"render", &runRenderCommand, &renderUsage},
    {u"print", &runPrintCommand, &printUsage},
    {u"calibrate", &runCalibrateCommand, &calibrateUsage},
};

QString usage() {
    QString text = QStringLiteral("Usage: etiket-render COMMAND [OPTIONS]\n\nCommands:\n");
    for (const Subcommand& subcommand : kSubcommands)
        text += subcommand.usage();
    return text;
}

// Run as root over ssh or from a service there is no session runtime folder; Qt then falls back
// to one of its own but says so on stderr, where scripts read our messages. Take that folder
// quietly instead.
void provideRuntimeFolder() {
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    const QString folder = QDir::tempPath() + QStringLiteral("/runtime-%1").arg(getuid());
    if (QDir().mkpath(folder) &&
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder));
}

// Our arguments as the user typed them; Qt never sees them, so an option of Qt's (-platform,
// -style, -reverse ...) is a word like any other and reaches the subcommand.
QStringList toolArguments(int argc, char** argv) {
    QStringList arguments;
    for (int index = 1; index < argc; ++index)
        arguments << QString::fromLocal8Bit(argv[index]);
    return arguments;
}

// Whether the subcommand named by the first argument draws anything.
bool needsGui(int argc, char** argv) {
    return argc > 1 && std::strcmp(argv[1], "fields") != 0;
}

} // namespace

int etiketRenderMain(int& argc, char** argv) {
    const QStringList arguments = toolArguments(argc, argv);
    QtArguments qtArguments(argv);
    std::unique_ptr<QCoreApplication> application;
    if (needsGui(argc, argv)) {
        // Without a display it draws offscreen, so the tool works over ssh and in CI alike.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
            qEnvironmentVariableIsEmpty("DISPLAY") &&
            qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        provideRuntimeFolder();
        application = std::make_unique<QGuiApplication>(qtArguments.argc(), qtArguments.argv());
    } else {
        application = std::make_unique<QCoreApplication>(qtArguments.argc(), qtArguments.argv());
    }
    QTextStream out(stdout);
    QTextStream err(stderr);
    CliOutput io{out, err};
    return runEtiketRender(arguments, io);
}

int runEtiketRender(const QStringList& arguments, CliOutput& io) {
    if (arguments.isEmpty()) {
        io.err << usage();
        return kExitUsage;
    }
    const QString& name = arguments.front();
    if (name == u"--help" || name == u"-h" || name == u"help") {
        io.out << usage();
        return kExitSuccess;
    }
    for (const Subcommand& subcommand : kSubcommands) {
        if (name == QStringView(subcommand.name))
            return subcommand.run(arguments.mid(1), io);
    }
    io.err << QStringLiteral("Unknown command: %1\n\n").arg(name) << usage();
    return kExitUsage;
}

} // namespace etiket::cli
