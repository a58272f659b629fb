#include "login_help_window.h"
#include "accessibility.h"

#include "contrast.h"

#include "fonts.h"
#include "fitted_lines_label.h"
#include "settings_model.h"
#include "ui_helpers.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

TFormLoginHelp::TFormLoginHelp(SettingsModel &settings)
    : QWidget(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint
                           | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_settings(settings)
{
    setObjectName(QStringLiteral("TFormLoginHelp"));
    setWindowTitle(QStringLiteral("学车须知"));
    setAttribute(Qt::WA_QuitOnClose, false);
    // Room for the flow text in the 12-pixel CJK font: nine lines of its line spacing, and the
    // widest line without squeezing.
    setFixedSize(410, 506);
    ui::closeOnEscape(this);
    setFont(pixelFont("宋体", 12));
    ui::setWhiteBackground(this);

    GroupBox1 = new QGroupBox(QStringLiteral("学车流程"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(16, 8, 376, 185);

    Label3 = new FittedLinesLabel(GroupBox1);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setGeometry(10, 20, 356, 156);
    Label3->setText(QStringList{
        QStringLiteral("报名--->体检--->科目一考试--->科目二考试--->科目三考试"),
        QStringLiteral("--->科目四（安全文明驾驶）考试--->领取驾驶证"),
        QString(),
        QStringLiteral("报名:携带身份证（非当地户口需办理暂住证）到当地驾校报名"),
        QStringLiteral("体检:检查身高、视力、辨色力、听力、上肢、下肢、躯干、颈部"),
        QStringLiteral("科目一:理论考试（软件中的科目一）。在计算机上进行考试"),
        QStringLiteral("科目二:五项（具体参考软件中的科目二）。实车学习和考试"),
        QStringLiteral("科目三:路考（具体参考软件中的科目三）。实车学习和考试"),
        QStringLiteral("科目四:理论考试（软件中的科目四）。在计算机上进行考试"),
    }.join(QLatin1Char('\n')));
    QPalette black = Label3->palette();
    black.setColor(QPalette::WindowText, ui::textColour(Qt::black));
    Label3->setPalette(black);

    GroupBox2 = new QGroupBox(QStringLiteral("驾照类型及对应代号-简略说明"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    GroupBox2->setGeometry(16, 200, 376, 265);

    Image1 = new QLabel(GroupBox2);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(20, 16, 337, 237);
    Image1->setPixmap(ui::designPicture(QStringLiteral(":/ui/licence_classes.png")));

    ButtonClose = new QPushButton(QStringLiteral("关闭"), this);
    ButtonClose->setObjectName(QStringLiteral("ButtonClose"));
    ButtonClose->setGeometry(311, 472, 75, 25);
    connect(ButtonClose, &QPushButton::clicked, this, &TFormLoginHelp::ButtonCloseClick);

    CheckBoxNoShow = new QCheckBox(QStringLiteral("我知道了，不用再显示了。"), this);
    CheckBoxNoShow->setObjectName(QStringLiteral("CheckBoxNoShow"));
    CheckBoxNoShow->setGeometry(16, 471, 169, 19);   // the design's 17 cuts the text at 150 %
    connect(CheckBoxNoShow, &QCheckBox::clicked, this, &TFormLoginHelp::CheckBoxNoShowClick);
}

void TFormLoginHelp::ButtonCloseClick()
{
    close();
}

void TFormLoginHelp::CheckBoxNoShowClick()
{
    // Not being able to store the choice only means the help shows again next time.
    m_settings.write(keys::Help, CheckBoxNoShow->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    close();
}

void TFormLoginHelp::showEvent(QShowEvent *event)
{
    // A spontaneous show is a restore from the taskbar: leave the window where it is.
    if (!event->spontaneous() && screen())
        ui::centreWindow(this, screen()->availableGeometry());
    QWidget::showEvent(event);
}
