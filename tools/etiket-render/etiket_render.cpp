#include "etiket_render.h"

#include "fields_command.h"

#include <QString>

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
};

QString usage() {
    QString text = QStringLiteral("Usage: etiket-render COMMAND [OPTIONS]\n\nCommands:\n");
    for (const Subcommand& subcommand : kSubcommands)
        text += subcommand.usage();
    return text;
}

} // namespace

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
