#pragma once
// Acts on each modal window as it comes up, from a polling timer started
// before the code under test calls exec(), so a failing check can never
// leave a test stuck in a nested loop.

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <vector>

class ModalWatcher : public QObject {
public:
    using Action = std::function<void(QWidget*)>;

    // One action per window in the order they open; windows past the list
    // are closed.
    explicit ModalWatcher(std::vector<Action> actions) : actions_(std::move(actions))
    {
        connect(&timer_, &QTimer::timeout, this, &ModalWatcher::Poll);
        timer_.start(5);
    }

    int Seen() const { return int(seen_.size()); }

private:
    void Poll()
    {
        QWidget* w = QApplication::activeModalWidget();
        if (!w)
            return;
        for (const QPointer<QWidget>& s : seen_)
            if (s == w)
                return;
        seen_.emplace_back(w);
        const size_t i = seen_.size() - 1;
        if (i < actions_.size())
            actions_[i](w);
        else
            w->close();
    }

    std::vector<Action> actions_;
    std::vector<QPointer<QWidget>> seen_;
    QTimer timer_;
};

// Whether a window is still up; closing one may already have deleted it.
template <class T>
bool IsOpen(const QPointer<T>& window)
{
    return window && window->isVisible();
}
