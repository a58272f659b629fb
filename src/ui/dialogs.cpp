#include "dialogs.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace {
QMessageBox::Icon toIcon(Dialogs::Icon icon)
{
    switch (icon) {
    case Dialogs::Icon::Information: return QMessageBox::Information;
    case Dialogs::Icon::Warning: return QMessageBox::Warning;
    case Dialogs::Icon::Critical: return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}
} // namespace

void Dialogs::message(QWidget *parent, const QString &title, const QString &text, Icon icon)
{
    QMessageBox box(toIcon(icon), title, text, QMessageBox::Ok, parent);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
}

bool Dialogs::okCancel(QWidget *parent, const QString &title, const QString &text, Icon icon)
{
    QMessageBox box(toIcon(icon), title, text, QMessageBox::Ok | QMessageBox::Cancel, parent);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    return box.exec() == QMessageBox::Ok;
}

bool Dialogs::retryOrQuit(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::NoButton, parent);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    QPushButton *retry = box.addButton(QStringLiteral("重试"), QMessageBox::AcceptRole);
    QPushButton *quit = box.addButton(QStringLiteral("退出"), QMessageBox::RejectRole);
    box.setDefaultButton(retry);
    box.setEscapeButton(quit);
    box.exec();
    return box.clickedButton() == retry;
}

QString Dialogs::inputBox(QWidget *parent, const QString &caption, const QString &prompt, bool masked)
{
    QInputDialog box(parent);
    box.setObjectName(QStringLiteral("InputBox"));
    box.setWindowTitle(caption);
    box.setLabelText(prompt);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.setTextEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
    box.setOkButtonText(QStringLiteral("确定"));
    box.setCancelButtonText(QStringLiteral("取消"));
    return box.exec() == QDialog::Accepted ? box.textValue() : QString();
}

QString Dialogs::openFile(QWidget *parent, const QString &caption, const QString &filter, const QString &current)
{
    const QString chosen = QFileDialog::getOpenFileName(parent, caption, current, filter);
    return chosen.isEmpty() ? current : chosen;
}
