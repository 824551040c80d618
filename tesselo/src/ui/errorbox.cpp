// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/errorbox.h"

#include "ui/messagebox.h"

#include <QTimer>

#include <exception>
#include <new>

namespace tesselo {

ErrorBox::ErrorBox(QWidget *parent)
    : QObject(parent)
    , m_parent(parent)
{}

void ErrorBox::guard(const QString &title, const std::function<void()> &handler)
{
    QString text;
    try {
        handler();
        return;
    } catch (const std::bad_alloc &) {
        text = QStringLiteral("There is not enough memory to finish this. It was stopped; the game goes on.");
    } catch (const std::exception &fault) {
        text = QString::fromLocal8Bit(fault.what());
    } catch (...) {
        text = QStringLiteral("An unexpected fault stopped this. The game goes on.");
    }
    // Shown from the event loop, never from inside the handler: a paint handler must not open a box.
    QTimer::singleShot(0, this, [this, title, text] { show(title, text); });
}

void ErrorBox::show(const QString &title, const QString &text)
{
    if (m_showing)
        return;
    m_showing = true;
    showMessageBox(m_parent && m_parent->isVisible() ? m_parent.data() : nullptr, AlertIcon::Stop, title, text);
    m_showing = false;
}

} // namespace tesselo
