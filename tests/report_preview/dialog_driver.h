#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include <functional>

// Answers the next modal window of type T that opens (a file dialog, a message box, ...):
// `answer` runs on it from the event loop, as a user would. Gives up after ten seconds.
template <class T> void answerNextModal(std::function<void(T*)> answer, QWidget* ignore = nullptr) {
    auto* timer = new QTimer(qApp);
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    QPointer<QWidget> skip(ignore);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, answer, started, skip] {
        QWidget* modal = QApplication::activeModalWidget();
        T* wanted = qobject_cast<T*>(modal);
        if (wanted && modal != skip && wanted->isVisible()) {
            timer->stop();
            timer->deleteLater();
            answer(wanted);
        } else if (started->elapsed() > 10000) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
}
