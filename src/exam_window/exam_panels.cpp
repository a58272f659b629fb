/*
 * Builds the exam window's overlay panels at fixed pixel positions and tells assistive tools what
 * each says when it appears. Each constructor lays out its own children; the public pointers let
 * the owning screen fill texts and connect buttons, and the tell methods read those texts back, so
 * what a panel announces depends on what was set before it is shown. Panels made with framed start
 * hidden; the error tip always raises an alert on showing, the confirmation only when it carries
 * the fail text.
 */
#include "exam_panels.h"
#include "accessibility.h"

#include "contrast.h"
#include "fonts.h"
#include "ui_helpers.h"

#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

namespace {

// Common look of the framed panels: a 2-pixel plain box, a filled background run through
// ui::backgroundColour, a fixed size, and hidden until shown.
void framed(QFrame *panel, const char *name, QSize size, const QColor &background = Qt::white)
{
    panel->setObjectName(QString::fromLatin1(name));
    panel->setFrameStyle(QFrame::Box | QFrame::Plain);
    panel->setLineWidth(2);
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, ui::backgroundColour(background));
    panel->setPalette(pal);
    panel->resize(size);
    panel->hide();
}

QLabel *label(QWidget *parent, const char *name, const QString &text, QRect place, int px = 14, bool bold = false)
{
    return ui::placedLabel(parent, name, text, place, px, bold);
}

// A title strip across the top of a panel.
void title(QWidget *panel, const QString &text)
{
    auto *t = label(panel, nullptr, text, QRect(2, 2, panel->width() - 4, 34), 18, true);
    t->setAlignment(Qt::AlignCenter);
    t->setAutoFillBackground(true);
    QPalette pal = t->palette();
    // The high-contrast look inverts the strip: the look's text colour behind its background colour.
    pal.setColor(QPalette::Window, ui::highContrast() ? ui::textColour(Qt::black) : QColor(0, 84, 166));
    // The strip's text colour goes through ui::backgroundColour in high contrast, the counterpart
    // of the window colour above, so the two stay inverted.
    pal.setColor(QPalette::WindowText, ui::highContrast() ? ui::backgroundColour(Qt::white) : QColor(Qt::white));
    t->setPalette(pal);
}

// Buttons never take keyboard focus; the accessible name falls back to the caption, which is why
// the close buttons pass a spoken name instead of the × sign.
QPushButton *button(QWidget *parent, const char *name, const QString &caption, QRect place, const QString &accessible = {})
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setFont(pixelFont("宋体", 16, true));
    b->setGeometry(place);
    b->setFocusPolicy(Qt::NoFocus);
    ui::setAccessibleName(b, accessible.isEmpty() ? caption : accessible);
    return b;
}

// Draws one answer cell alone for the legend: 30 by 35 pixels, the grid's ColumnWidth and default
// row height, with question number 1 in the corner and the answer in the given colour; an empty
// answer leaves only frame and number.
QPixmap legendCell(const QString &answer, const QColor &colour)
{
    QPixmap pm(30, 35);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setPen(Qt::black);
    p.drawRect(0, 0, 29, 34);
    p.setFont(pixelFont("宋体", 12));
    p.drawText(3, 13, QStringLiteral("1"));
    p.setFont(pixelFont("Arial", 13, true));
    p.setPen(colour);
    p.drawText(10, 31, answer);
    return pm;
}

} // namespace

ErrorTipPanel::ErrorTipPanel(QWidget *parent)
    : QFrame(parent)
{
    framed(this, "pnlShowRightKey", QSize(851, 607));
    title(this, QStringLiteral("答题错误提示"));
    setAccessibleName(QStringLiteral("答题错误提示"));
    // The error tip is marked as an alert from the start, and showEvent raises it again each time
    // it appears.
    ui::setAlert(this, true);
    redtErrorTestContent = new QTextEdit(this);
    redtErrorTestContent->setObjectName(QStringLiteral("redtErrorTestContent"));
    redtErrorTestContent->setReadOnly(true);
    redtErrorTestContent->setFont(pixelFont("宋体", 19, true));
    redtErrorTestContent->setGeometry(5, 40, 841, 185);
    redtErrorTestContent->setFrameStyle(QFrame::NoFrame);
    redtErrorTestContent->setAccessibleName(QStringLiteral("答错的题目"));
    // Left empty; the correct answer put here is the only text tell() announces.
    lblErrorShowRightKey = label(this, "lblErrorShowRightKey", QString(), QRect(10, 235, 500, 30), 22, true);
    ui::setTextColor(lblErrorShowRightKey, Qt::red);
    pnlErrorTestPicture = new QFrame(this);
    pnlErrorTestPicture->setObjectName(QStringLiteral("pnlErrorTestPicture"));
    pnlErrorTestPicture->hide();
    imgErrorPic = new QLabel(pnlErrorTestPicture);
    imgErrorPic->setObjectName(QStringLiteral("imgErrorPic"));
    imgErrorPic->setScaledContents(true);
    imgErrorPic->setAccessibleName(QStringLiteral("考试图片"));
    btnErrorRePlay = button(this, "btnErrorRePlay", QStringLiteral("播放"), QRect(294, 120, 60, 28));
    btnErrorRePlay->hide();
    label(this, nullptr, QStringLiteral("以上正确答案确认无误后，点击“继续考试”按钮开始下一题答题"), QRect(10, 490, 830, 24), 16, true);
    lblErrorCloseTimer = label(this, "lblErrorCloseTimer", QStringLiteral("页面将在10秒后自动关闭，回到考试主页面"),
                               QRect(10, 525, 600, 24), 16);
    ui::setTextColor(lblErrorCloseTimer, Qt::red);
    btnErrorJiXuKaoShi = button(this, "btnErrorJiXuKaoShi", QStringLiteral("继续考试"), QRect(370, 560, 110, 36));
    btnErrorJiXuKaoShi->setEnabled(false);
    imgCloseErrorTip = button(this, "imgCloseErrorTip", QStringLiteral("×"), QRect(815, 6, 28, 26), QStringLiteral("关闭"));
}

ConfirmPanel::ConfirmPanel(QWidget *parent)
    : QFrame(parent)
{
    framed(this, "pnlKaoShiQueRen", QSize(568, 500));
    title(this, QStringLiteral("考试确认窗口"));
    setAccessibleName(QStringLiteral("考试确认窗口"));
    // Starts as a plain dialog; tell() switches the alert role on when the prompt label holds the
    // fail text.
    ui::setAlert(this, false);
    lblCaoZuoTiShi = label(this, "lblCaoZuoTiShi", QStringLiteral("操作提示："), QRect(30, 60, 500, 30), 20, true);
    ui::setTextColor(lblCaoZuoTiShi, Qt::red);
    auto *memo = mmoQueRen = new QPlainTextEdit(this);
    memo->setObjectName(QStringLiteral("mmoQueRen"));
    memo->setReadOnly(true);
    memo->setFont(pixelFont("宋体", 22, true));
    memo->setPlainText(QStringLiteral("1:点击【确认交卷】，将提交\n考试成绩，结束考试！\n2:点击【继续考试】，将关闭\n本窗口，继续考试！"));
    memo->setGeometry(60, 110, 450, 240);
    memo->setFrameStyle(QFrame::NoFrame);
    memo->setAccessibleName(QStringLiteral("考试确认"));
    btnSubmit = button(this, "btnSubmit", QStringLiteral("确认交卷"), QRect(110, 400, 130, 44));
    btnContinue = button(this, "btnContinue", QStringLiteral("继续考试"), QRect(330, 400, 130, 44));
}

void ConfirmPanel::setCompact(bool compact)
{
    // Compact form traced: height 300 instead of 500, the memo 140 tall from y 88 so it ends at
    // 228, and both buttons at y 240 just below; the full form puts them at 400 under a memo
    // ending at 350.
    resize(568, compact ? 300 : 500);
    lblCaoZuoTiShi->move(30, compact ? 50 : 60);
    mmoQueRen->setGeometry(60, compact ? 88 : 110, 450, compact ? 140 : 240);
    btnSubmit->move(110, compact ? 240 : 400);
    btnContinue->move(330, compact ? 240 : 400);
}

ResultPanel::ResultPanel(QWidget *parent)
    : QFrame(parent)
{
    framed(this, "pnlXinXiTiShi", QSize(584, 500));
    title(this, QStringLiteral("信息提示"));
    setAccessibleName(QStringLiteral("信息提示"));
    ui::setAlert(this, false);
    imgCloseResult = button(this, "imgCloseResult", QStringLiteral("×"), QRect(548, 6, 28, 26), QStringLiteral("关闭"));
    lblXueYuanMing = label(this, "lblXueYuanMing", QString(), QRect(40, 70, 500, 30), 22, true);
    mmoKaoShiJieGuoTiShi = new QPlainTextEdit(this);
    mmoKaoShiJieGuoTiShi->setObjectName(QStringLiteral("mmoKaoShiJieGuoTiShi"));
    mmoKaoShiJieGuoTiShi->setReadOnly(true);
    mmoKaoShiJieGuoTiShi->setFont(pixelFont("宋体", 24, true));
    mmoKaoShiJieGuoTiShi->setGeometry(40, 120, 510, 200);
    mmoKaoShiJieGuoTiShi->setFrameStyle(QFrame::NoFrame);
    mmoKaoShiJieGuoTiShi->setAccessibleName(QStringLiteral("考试结果"));
    lblCloseTip = label(this, "lblCloseTip", QStringLiteral("页面将在10秒后自动关闭"), QRect(40, 340, 400, 24), 16);
    ui::setTextColor(lblCloseTip, Qt::red);
    btnChaKanKaoTi = button(this, "btnChaKanKaoTi", QStringLiteral("查看考题"), QRect(120, 400, 130, 44));
    btnCloseTest = button(this, "btnCloseTest", QStringLiteral("关 闭"), QRect(334, 400, 130, 44), QStringLiteral("关闭"));
}

FiveMinutePanel::FiveMinutePanel(QWidget *parent)
    : QFrame(parent)
{
    framed(this, "pnl5MinTip", QSize(400, 150), QColor(Qt::yellow));
    label(this, nullptr, QStringLiteral("提示：距离考试结束还有 5 分钟"), QRect(20, 30, 360, 30), 20, true);
    btn5MinContinue = button(this, "btn5MinContinue", QStringLiteral("继续考试"), QRect(145, 90, 110, 36));
}

ResultLegend::ResultLegend(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("pnlDaTiJieGuoTip"));
    resize(200, 176);
    hide();
    label(this, nullptr, QStringLiteral("答题结果提示："), QRect(4, 0, 190, 20), 14, true);
    // Three legend rows from y 24, 40 pixels apart: a black A for a right answer, a red A for a
    // wrong one, an empty cell for an unanswered question.
    const struct { QString answer; QColor colour; QString caption; } rows[] = {
        {QStringLiteral("A"), Qt::black, QStringLiteral("答对题目")},
        {QStringLiteral("A"), Qt::red, QStringLiteral("答错题目")},
        {QString(), Qt::black, QStringLiteral("未答题目")},
    };
    int y = 24;
    for (const auto &r : rows) {
        auto *cell = new QLabel(this);
        cell->setPixmap(legendCell(r.answer, r.colour));
        cell->setGeometry(10, y, 30, 35);
        label(this, nullptr, r.caption, QRect(50, y + 9, 140, 20), 14);
        y += 40;
    }
    // After the loop y is 144, so the score spans 148 to 172, inside the panel's 176-pixel height.
    lblScore = label(this, "lblScore", QString(), QRect(4, y + 4, 196, 24), 15, true);
    ui::setTextColor(lblScore, Qt::red);
}

// What the panels say when they appear: the error tip its correct answer, the confirmation
// its prompt (an alert when it is the fail prompt), the result its pass or fail text.
void ErrorTipPanel::tell()
{
    ui::tellDescription(this, lblErrorShowRightKey->text());
}

void ErrorTipPanel::showEvent(QShowEvent *event)
{
    QFrame::showEvent(event);
    tell();
    ui::raiseAlert(this);
}

void ConfirmPanel::tell()
{
    // The fail prompt is recognised only by the fail word in the prompt label's text, so that
    // label must be set before the panel is shown.
    const bool failed = lblCaoZuoTiShi->text().contains(QStringLiteral("不及格"));
    ui::setAlert(this, failed);
    // The fail prompt is told by its label, the ordinary confirmation by the memo's instructions.
    ui::tellDescription(this, failed ? lblCaoZuoTiShi->text() : mmoQueRen->toPlainText());
}

void ConfirmPanel::showEvent(QShowEvent *event)
{
    QFrame::showEvent(event);
    tell();
    // Same test as tell(): only the fail prompt raises an alert.
    if (lblCaoZuoTiShi->text().contains(QStringLiteral("不及格")))
        ui::raiseAlert(this);
}

void ResultPanel::tell()
{
    // The memo's lines run on as one sentence.
    QString said = lblXueYuanMing->text();
    // Lines are trimmed and appended with no separator: label text X and memo lines A and "  B "
    // are told as XAB.
    for (const QString &line : mmoKaoShiJieGuoTiShi->toPlainText().split(QLatin1Char('\n')))
        said += line.trimmed();
    ui::tellDescription(this, said);
}

void ResultPanel::showEvent(QShowEvent *event)
{
    QFrame::showEvent(event);
    // The result is told on showing but, unlike the other two, never raised as an alert.
    tell();
}
