#pragma once
// Closes the modal windows that the code under test opens, and writes down
// what each one showed. It polls from a timer, so it runs inside their
// nested event loops.

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <functional>

class ModalCloser : public QObject {
public:
    // Called for each modal window seen for the first time; returning false
    // leaves it open (for instance to act while it is up).
    std::function<bool(QWidget*)> onModal = [](QWidget*) { return true; };

    ModalCloser()
    {
        timer_.setInterval(5);
        connect(&timer_, &QTimer::timeout, this, &ModalCloser::poll);
        timer_.start();
    }

    // Closes the window that onModal chose to leave open.
    void closeKept()
    {
        if (kept_)
            kept_->close();
    }

    QStringList seen; // one entry per modal window, from describe()
    std::function<QString(QWidget*)> describe = [](QWidget* w) {
        return QString::fromLatin1(w->metaObject()->className());
    };

private:
    void poll()
    {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || w == kept_)
            return;
        seen << describe(w);
        if (onModal(w))
            w->close();
        else
            kept_ = w;
    }

    QTimer timer_;
    QPointer<QWidget> kept_;
};
