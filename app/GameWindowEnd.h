#pragma once
// The game ends with its window, wherever that closes. The toolkit quits by
// itself only when the last window closes in the main loop: a close inside
// the title's loop, which runs before it, or inside a line that a handler of
// the game window shows, would leave the process running with no window.

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <cstdint>

namespace pg {

class GameWindowEnd : public QObject, public QAbstractNativeEventFilter {
public:
    explicit GameWindowEnd(QWidget* window);

    // True once the game window has closed.
    bool Ended() const { return ended_; }

protected:
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void End();

    QPointer<QWidget> window_;
    uint32_t protocols_ = 0;    // atoms; 0 is none
    uint32_t deleteWindow_ = 0;
    bool closing_ = false;
    bool ended_ = false;
};

} // namespace pg
