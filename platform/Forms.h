#pragma once
// A window object that is created on its first reference and destroyed
// when it is unloaded; the next reference builds it afresh.
// Dialogs set Qt::WA_DeleteOnClose, so closing one unloads it.

#include <QPointer>

namespace pg {

template <class T>
class Form {
public:
    // The first reference loads the window (hidden).
    T& operator()()
    {
        if (!form_)
            form_ = new T();
        return *form_;
    }
    bool Loaded() const { return !form_.isNull(); }
    void Unload() { delete form_.data(); }

private:
    QPointer<T> form_;
};

} // namespace pg
