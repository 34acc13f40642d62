// Preloaded into a Qt widgets program (LD_PRELOAD), ends the process as soon as its first
// top-level window has been painted and handed to the display, so that the whole process's
// run time is the time from start to the first painted window. The program itself is not
// changed. With STARTUP_PROBE_TRACE=1 it also prints, to stderr, the milliseconds from the
// probe's loading (just before main) to the application's construction and to that paint.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace {

QElapsedTimer& sinceLoad() {
    static QElapsedTimer timer;
    return timer;
}

const bool loadTimed = [] {
    sinceLoad().start();
    return true;
}();

bool tracing() {
    static const bool on = qEnvironmentVariableIntValue("STARTUP_PROBE_TRACE") == 1;
    return on;
}

void trace(const char* moment) {
    if (tracing())
        std::fprintf(stderr, "startup-probe: %-26s %8.3f ms\n", moment,
                     static_cast<double>(sinceLoad().nsecsElapsed()) / 1e6);
}

class FirstPaintProbe : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!seen_ && event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow()) {
            seen_ = true;
            trace("first window paint event");
            // A window's children are painted and the result flushed to the display within
            // the same call; the next turn of the event loop comes after all of it.
            QTimer::singleShot(0, [] {
                trace("window painted and flushed");
                std::fflush(stderr);
                std::_Exit(0);
            });
        }
        return false;
    }

private:
    bool seen_ = false;
};

void installProbe() {
    Q_UNUSED(loadTimed);
    trace("application constructed");
    QCoreApplication* app = QCoreApplication::instance();
    app->installEventFilter(new FirstPaintProbe(app));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installProbe)
