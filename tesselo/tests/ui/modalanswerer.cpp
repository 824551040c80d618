// SPDX-License-Identifier: GPL-3.0-or-later
#include "modalanswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace tesselo::testing {

ModalAnswerer::ModalAnswerer()
{
    QObject::connect(&m_timer, &QTimer::timeout, [this] { answer(); });
    m_timer.start(5);
}

void ModalAnswerer::answer()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible())
        return;
    if (auto *box = qobject_cast<QMessageBox *>(modal)) {
        titles.append(box->windowTitle());
        texts.append(box->text());
        QAbstractButton *button = nullptr;
        if (!answers.isEmpty())
            button = box->button(QMessageBox::StandardButton(answers.takeFirst()));
        if (!button)
            button = box->defaultButton() ? static_cast<QAbstractButton *>(box->defaultButton())
                                          : box->buttons().value(0);
        button->click();
        return;
    }
    // A dialog is handled after this tick has returned: what the handler does may open a message box or
    // a dialog of its own, which later ticks then answer. A handler that waits (qWaitFor) lets this timer
    // tick on, so a dialog already in a handler's hands is not handed over a second time.
    if (auto *dialog = qobject_cast<QDialog *>(modal);
        dialog && !m_dialogPending && !m_inHandler.contains(dialog)) {
        m_dialogPending = true;
        QTimer::singleShot(0, &m_timer, [this, dialog = QPointer<QDialog>(dialog)] {
            m_dialogPending = false;
            if (!dialog || !dialog->isVisible())
                return;
            QDialog *const handled = dialog.data();
            m_inHandler.append(handled);
            if (onDialog)
                onDialog(handled);
            else
                handled->reject();
            m_inHandler.removeOne(handled);
        });
    }
}

} // namespace tesselo::testing
