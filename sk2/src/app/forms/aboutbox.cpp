// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/forms/aboutbox.h"

#include "ui_about.h"

namespace sk2 {

TAboutBox::TAboutBox(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , ui(std::make_unique<Ui::TAboutBox>())
{
    ui->setupUi(this);
    // The dialog is fixed at the size its form gave it and cannot be resized.
    setFixedSize(size());
    ui->Image1->setPixmap(QPixmap(QStringLiteral(":/sk2/cars/car1.png")));
    ui->Image2->setPixmap(QPixmap(QStringLiteral(":/sk2/cars/car2.png")));
    // The dialog opens with keyboard focus on BitBtn1.
    ui->BitBtn1->setFocus();
}

// Defaulted here, where Ui::TAboutBox is a complete type, because the unique_ptr needs the full
// type to delete it.
TAboutBox::~TAboutBox() = default;

} // namespace sk2
