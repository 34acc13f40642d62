#pragma once

namespace etiket {

// The command line Qt is given: the program name only. Qt takes its own options (-platform,
// -style, -reverse, ...) out of the command line it sees, but every argument of ours is the
// POS's: the first is the label mode whatever it looks like, and the program reads them from
// the process itself. Qt's settings still come from the environment (QT_QPA_PLATFORM, ...).
// Keep it alive as long as the application object.
class QtArguments {
public:
    explicit QtArguments(char** argv);
    QtArguments(const QtArguments&) = delete;
    QtArguments& operator=(const QtArguments&) = delete;

    int& argc() { return m_argc; }
    char** argv() { return m_argv; }

private:
    int m_argc = 1;
    char* m_argv[2];
};

} // namespace etiket
