/*
 * Builds the exam's two pages at fixed pixel positions: NoticePage, with the rules, candidate
 * data, a start button and a mode-switch link, and ExamScreen, with candidate data, the clock, the
 * question, answer buttons, TAnswerGrid and the picture area. Both expose their controls as public
 * pointers for the owner to fill and connect. ExamScreen's constructor creates most controls with
 * empty geometry and leaves placing to applyLayout, which sets the full or compact form and must
 * run again to switch between them. tellClock keeps the clock's value control and spoken text in
 * step with the count-down.
 */
#include "exam_screen.h"
#include "accessibility.h"
#include "told_text.h"

#include "answer_grid.h"
#include "exam_panels.h"
#include "fonts.h"
#include "contrast.h"
#include "ui_helpers.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

void ClickableLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // Only a left-button release emits clicked; the base handler still runs for every button.
    if (event->button() == Qt::LeftButton)
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

namespace {

QLabel *label(QWidget *parent, const char *name, const QString &text, QRect place, int px = 14, bool bold = false)
{
    return ui::placedLabel(parent, name, text, place, px, bold);
}

// Same shape as the panels' button helper, with a 19-pixel caption font.
QPushButton *button(QWidget *parent, const char *name, const QString &caption, QRect place, const QString &accessible = {})
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setFont(pixelFont("宋体", 19, true));
    b->setGeometry(place);
    b->setFocusPolicy(Qt::NoFocus); // never reached by Tab, as at the test centre
    ui::setAccessibleName(b, accessible.isEmpty() ? caption : accessible);
    return b;
}

QGroupBox *group(QWidget *parent, const char *name, const QString &caption)
{
    auto *g = new QGroupBox(caption, parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setFont(pixelFont("宋体", 14, true));
    return g;
}

} // namespace

QString NoticePage::rulesText()
{
    return QStringLiteral("考试须知：\n\n\n1、遵守考场纪律,服从监考人员指挥。\n\n2、进入考场,手机、拷机关机.禁止抽烟,\n禁止吃零食。\n\n"
                          "3、未经工作人员允许,考生禁止随意出入\n考场。 \n\n4、考场内禁止大声喧哗,禁止随意走动。\n\n"
                          "5、考试中认真答题,不准交头接耳。\n\n6、考试中不准冒名顶替,不准弄虚作假。  \n\n"
                          "7、注意考场卫生,禁止随地吐痰,禁止乱扔\n纸屑。\n\n8、爱护公物及考试设备。");
}

NoticePage::NoticePage(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("pnlTestNotice"));
    resize(990, 694);
    ui::setWhiteBackground(this);
    auto *background = new QLabel(this);
    background->setObjectName(QStringLiteral("imgNotice"));
    ui::setAccessibleName(background, QStringLiteral("考试须知页"));
    background->setPixmap(ui::designPicture(QStringLiteral(":/ui/notice_background.png")));
    background->setScaledContents(true);
    background->setGeometry(rect());
    // Text over a light picture would not keep the high-contrast look's colours apart.
    background->setVisible(!ui::highContrast());
    mmoKaoShiXuZhi = new QPlainTextEdit(this);
    mmoKaoShiXuZhi->setObjectName(QStringLiteral("mmoKaoShiXuZhi"));
    mmoKaoShiXuZhi->setReadOnly(true);
    mmoKaoShiXuZhi->setFont(pixelFont("宋体", 18, true));
    mmoKaoShiXuZhi->setPlainText(rulesText());
    mmoKaoShiXuZhi->setGeometry(60, 60, 460, 570);
    mmoKaoShiXuZhi->setAccessibleName(QStringLiteral("考试须知"));
    // Left empty here; once its text is set, centreRoomLabel places it.
    lblLoginJiaXiaoKaoTai = label(this, "lblLoginJiaXiaoKaoTai", QString(), QRect(531, 110, 300, 34), 28, true);
    ui::setTextColor(lblLoginJiaXiaoKaoTai, QColor(0, 0, 128));
    lblSFZ = label(this, "lblSFZ", QStringLiteral("身份证号：410100199001010000"), QRect(600, 230, 360, 26), 20);
    label(this, "lblName", QStringLiteral("考生姓名："), QRect(600, 280, 110, 26), 20);
    lblLoginName = label(this, "lblLoginName", QString(), QRect(710, 280, 250, 26), 20, true);
    label(this, "lblCarTypeTitle", QStringLiteral("考试车型："), QRect(600, 330, 110, 26), 20);
    lblLoginCarType = label(this, "lblLoginCarType", QString(), QRect(710, 330, 250, 26), 20, true);
    lblTip = label(this, "lblTip", QStringLiteral("点击“确定”按钮开始考试！"), QRect(600, 400, 360, 26), 20, true);
    ui::setTextColor(lblTip, Qt::red);
    btnEnter = button(this, "btnEnter", QStringLiteral("确 定"), QRect(680, 450, 130, 44), QStringLiteral("确定"));
    lblTestModeNow = label(this, "lblTestModeNow", QString(), QRect(531, 540, 450, 22), 14, true);
    ui::setTextColor(lblTestModeNow, QColor(0, 0, 128));
    // The underline comes from rich text, so the accessible name is given separately without the
    // markup.
    lbl13 = new ClickableLabel(QStringLiteral("<u>点这里：切换考试模式</u>"), this);
    lbl13->setObjectName(QStringLiteral("lbl13"));
    lbl13->setFont(pixelFont("宋体", 14));
    lbl13->setGeometry(531, 570, 200, 22);
    lbl13->setCursor(Qt::PointingHandCursor);
    lbl13->setAccessibleName(QStringLiteral("点这里：切换考试模式"));
    ui::setTextColor(lbl13, Qt::blue);
}

void NoticePage::centreRoomLabel()
{
    lblLoginJiaXiaoKaoTai->adjustSize();
    const int rulesRight = mmoKaoShiXuZhi->geometry().right() + 1;
    // Centres the label in a 436-pixel band starting 11 pixels right of the rules memo: the memo
    // ends at 519, so the band runs from 531, and a 300-wide label lands at 531 + 68 = 599.
    lblLoginJiaXiaoKaoTai->move(rulesRight + (436 - lblLoginJiaXiaoKaoTai->width()) / 2 + 11, lblLoginJiaXiaoKaoTai->y());
}

ExamScreen::ExamScreen(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("pnlTestMain"));
    ui::setWhiteBackground(this);
    grpTestJiaXiaoKaoChang = group(this, "grpTestJiaXiaoKaoChang", QStringLiteral("驾校考场"));
    // "第 001 考台": the station number in red between the two words, wide enough for its digits.
    QLabel *lbl10 = label(grpTestJiaXiaoKaoChang, "lbl10", QStringLiteral("第"), QRect(40, 28, 30, 30), 22, true);
    // The first word's label is exactly as wide as its glyph, so the number starts right after it.
    const int firstWidth = QFontMetrics(lbl10->font()).horizontalAdvance(QStringLiteral("第"));
    lbl10->resize(firstWidth, 30);
    lblTestKaoTaiXuHao = label(grpTestJiaXiaoKaoChang, "lblTestKaoTaiXuHao", QStringLiteral("001"), QRect(), 18, true);
    // The number's slot is measured on four digits so a four-digit station still fits; shorter
    // numbers are centred in it.
    const int numberWidth = QFontMetrics(lblTestKaoTaiXuHao->font()).horizontalAdvance(QStringLiteral("0000"));
    lblTestKaoTaiXuHao->setGeometry(40 + firstWidth, 28, numberWidth, 30);
    lblTestKaoTaiXuHao->setAlignment(Qt::AlignCenter);
    label(grpTestJiaXiaoKaoChang, "lbl10b", QStringLiteral("考台"), QRect(40 + firstWidth + numberWidth, 28, 60, 30), 22, true);
    ui::setTextColor(lblTestKaoTaiXuHao, Qt::red);
    grp2 = group(this, "grp2", QStringLiteral("考生信息"));
    img1 = new QLabel(grp2);
    img1->setObjectName(QStringLiteral("img1"));
    img1->setPixmap(ui::designPicture(QStringLiteral(":/ui/candidate_photo.png")));
    ui::setAccessibleName(img1, QStringLiteral("考生照片"));
    img1->setScaledContents(true);
    img1->setGeometry(50, 25, 100, 125);
    const char *captionTexts[] = {"考生姓名：", "性    别：", "考试车型：", "申请原因："};
    const char *valueNames[] = {"lblTestXingMing", "lblTestXingBie", "lblTestCarType", "lblTestYuanYin"};
    std::array<QLabel *, 4> values{};
    for (int i = 0; i < 4; ++i) {
        // Captions and values start with no geometry; applyLayout places them so each value lines
        // up with its caption in both forms.
        captions[i] = label(grp2, nullptr, QString::fromUtf8(captionTexts[i]), QRect(), 14);
        values[i] = label(grp2, valueNames[i], QString(), QRect(), 14, true);
    }
    lblTestXingMing = values[0];
    lblTestXingBie = values[1];
    lblTestCarType = values[2];
    lblTestYuanYin = values[3];
    grp3 = group(this, "grp3", QStringLiteral("剩余时间"));
    lblTestTime = label(grp3, "lblTestTime", QStringLiteral("45:00"), QRect(10, 22, 180, 40), 32, true);
    lblTestTime->setAlignment(Qt::AlignCenter);
    // A value control from 0 to 2700 seconds, the 45 minutes shown; tellClock rebuilds the range
    // when a higher count arrives.
    ui::makeValueControl(lblTestTime, 0, 45 * 60);
    lblTestTime->setAccessibleName(QStringLiteral("剩余时间"));
    ui::setTextColor(lblTestTime, Qt::red);
    grp4 = group(this, "grp4", QStringLiteral("提示信息"));
    lblTipInfo = label(grp4, "lblTipInfo", QString(), QRect(8, 24, 184, 70), 14, true);
    lblTipInfo->setWordWrap(true);
    lblTipInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    grp5 = group(this, "grp5", QStringLiteral("考试题目"));
    redtTestContent = new QTextEdit(grp5);
    redtTestContent->setObjectName(QStringLiteral("redtTestContent"));
    redtTestContent->setReadOnly(true);
    redtTestContent->setFont(pixelFont("宋体", 19, true));
    redtTestContent->setFrameStyle(QFrame::NoFrame);
    redtTestContent->setAccessibleName(QStringLiteral("考试题目"));
    lblYourKeyCaption = label(grp5, nullptr, QStringLiteral("您的答案："), QRect(), 18, true);
    lblYourKey = label(grp5, "lblYourKey", QString(), QRect(), 20, true);
    ui::nameWithText(lblYourKey, QStringLiteral("您的答案："));
    ui::setTextColor(lblYourKey, Qt::red);
    lblTestResult = label(grp5, "lblTestResult", QString(), QRect(), 18, true);
    lblChoose = label(grp5, nullptr, QStringLiteral("请选择："), QRect(), 18, true);
    const char *letters[] = {"A", "B", "C", "D"};
    for (int i = 0; i < 4; ++i) {
        // The object name is built per letter, btnA to btnD; the temporary byte array lives to the
        // end of the statement, long enough for button() to copy it.
        answerButtons[i] = button(grp5, QStringLiteral("btn%1").arg(QLatin1String(letters[i])).toLatin1().constData(),
                                  QString::fromLatin1(letters[i]), QRect());
        checkBoxes[i] = new QCheckBox(grp5);
        checkBoxes[i]->setObjectName(QStringLiteral("chkSelect%1").arg(QLatin1String(letters[i])));
        checkBoxes[i]->setFont(pixelFont("宋体", 18, true));
        checkBoxes[i]->setFocusPolicy(Qt::NoFocus);
        // Check boxes start hidden; applyLayout stacks them across the question area, one every 40
        // pixels from y 65.
        checkBoxes[i]->hide();
    }
    grp6 = group(this, "grp6", QStringLiteral("答题信息"));
    advstrngrd1 = new TAnswerGrid(grp6);
    grpTestImage = group(this, "grpTestImage", QStringLiteral("考试图片信息"));
    pnlTestPicture = new QFrame(grpTestImage);
    pnlTestPicture->setObjectName(QStringLiteral("pnlTestPicture"));
    pnlTestPicture->hide();
    imgPicture = new ClickableLabel(pnlTestPicture);
    imgPicture->setObjectName(QStringLiteral("imgPicture"));
    imgPicture->setScaledContents(true);
    imgPicture->setCursor(Qt::PointingHandCursor);
    imgPicture->setAccessibleName(QStringLiteral("考试图片，点击放大"));
    btnRePlay = button(grpTestImage, "btnRePlay", QStringLiteral("播放"), QRect(295, 122, 60, 28));
    btnRePlay->hide();
    btnTuiChu = button(this, "btnTuiChu", QStringLiteral("退 出"), QRect(), QStringLiteral("退出"));
    btnReTest = button(this, "btnReTest", QStringLiteral("重 考"), QRect(), QStringLiteral("重考"));
    btnShangTi = button(this, "btnShangTi", QStringLiteral("上一题"), QRect());
    btnXiaTi = button(this, "btnXiaTi", QStringLiteral("下一题"), QRect());
    btnJiaoJuan = button(this, "btnJiaoJuan", QStringLiteral("交 卷"), QRect(), QStringLiteral("交卷"));
    btnTuiChu->hide();
    btnReTest->hide();
    pnlDaTiJieGuoTip = new ResultLegend(this);
    pnl5MinTip = new FiveMinutePanel(this);
    edtXuHao = new QLineEdit(this);
    edtXuHao->setObjectName(QStringLiteral("edtXuHao"));
    edtXuHao->hide();
    edtForFocus = new QLineEdit(this);
    edtForFocus->setObjectName(QStringLiteral("edtForFocus"));
    // A 1-by-1 frameless edit in the corner; with every button and check box here set to NoFocus,
    // it is one of the few widgets able to hold keyboard focus.
    edtForFocus->setGeometry(0, 0, 1, 1);
    edtForFocus->setFrame(false);
    edtForFocus->setAccessibleName(QStringLiteral("焦点"));
    // Starts in the full form.
    applyLayout(false);
}

void ExamScreen::applyLayout(bool compact)
{
    m_compact = compact;
    // Full form 1017 by 769 with a 392-tall question group, compact 600 tall with 301; every place
    // below derives from these.
    const int height = compact ? 600 : 769;
    resize(1017, height);
    const int g5 = compact ? 301 : 392;
    grpTestJiaXiaoKaoChang->setGeometry(10, 5, 200, 70);
    grp2->setGeometry(10, 80, 200, compact ? 231 : 330);
    // Candidate data: stacked below the photo, each value level with its caption.
    const int step = compact ? 19 : 40;
    // Full-form rows at 165, 205, 245 and 285 end at 302, inside grp2's 330; compact rows 19 apart
    // from 155 end at 230, inside its 231.
    const int firstTop = compact ? 155 : 165;
    for (int i = 0; i < 4; ++i) {
        captions[i]->setGeometry(8, firstTop + i * step, 80, 18);
        (i == 0 ? lblTestXingMing : i == 1 ? lblTestXingBie : i == 2 ? lblTestCarType : lblTestYuanYin)
            ->setGeometry(88, firstTop + i * step, 108, 18);
    }
    // The left column stacks 7 pixels apart: in the full form grp2 ends at 409, so the clock group
    // starts at 416, the tip group at 492 and the legend at 598.
    grp3->setGeometry(10, grp2->geometry().bottom() + 7, 200, 70);
    grp4->setGeometry(10, grp3->geometry().bottom() + 7, 200, 100);
    pnlDaTiJieGuoTip->move(10, grp4->geometry().bottom() + 7);
    grp5->setGeometry(220, 5, 460, g5);
    redtTestContent->setGeometry(10, 24, 440, compact ? 227 : 262);
    // Answer row hangs from the group's bottom: full form labels at 314, buttons at 346 and the
    // choose label at 354 beside them; compact labels at 276, buttons at 261, the choose label
    // moved onto the labels' row at x 200.
    const int labelsTop = g5 - (compact ? 25 : 78);
    lblYourKeyCaption->setGeometry(10, labelsTop, 100, 24);
    lblYourKey->setGeometry(110, labelsTop, 80, 24);
    lblTestResult->setGeometry(200, labelsTop, 250, 24);
    const int buttonsTop = g5 - (compact ? 40 : 46);
    lblChoose->setGeometry(compact ? 200 : 10, compact ? labelsTop : buttonsTop + 8, 90, 24);
    for (int i = 0; i < 4; ++i) {
        // Full form: four 60-wide buttons from x 100, 70 apart; compact: 34 wide from x 300, 38
        // apart, the last ending at 452 inside the 460-wide group.
        answerButtons[i]->setGeometry((compact ? 300 : 100) + i * (compact ? 38 : 70), buttonsTop, compact ? 34 : 60, compact ? 30 : 36);
        checkBoxes[i]->setGeometry(10, 65 + 40 * i, 440, 30);
    }
    grp6->setGeometry(688, 5, 322, g5);
    // Rows shrink with the form so ten still fit: 10 × 28 = 280 from y 19 ends at 299 inside the
    // 301-tall compact group; 10 × 35 from y 22 ends at 372 inside 392.
    advstrngrd1->setRowHeight(compact ? 28 : 35);
    advstrngrd1->setAnswerTop(compact ? 13 : 19);
    advstrngrd1->move(10, compact ? 19 : 22);
    // Bottom buttons sit just below the question group, at y 400 full or 307 compact, 114 pixels
    // apart from x 440, the fifth ending at 986; hidden buttons keep their slots.
    const int buttonsY = g5 + (compact ? 6 : 8);
    int x = 440;
    for (QPushButton *b : {btnTuiChu, btnReTest, btnShangTi, btnXiaTi, btnJiaoJuan}) {
        b->setGeometry(x, buttonsY, 90, 36);
        x += 114;
    }
    // The picture group fills what is left below the buttons: full form from 444 with 769 - 400 -
    // 52 = 317 pixels, ending at 760; compact a fixed 215 from 351.
    grpTestImage->setGeometry(220, buttonsY + 44, 790, compact ? 215 : height - buttonsY - 52);
}

void ExamScreen::tellClock(int secondsLeft)
{
    // A count above the clock's toldValue property, or a clock with no description yet, is taken
    // as a new exam, and the range is rebuilt with that count as its top.
    const bool newExam = secondsLeft > lblTestTime->property("toldValue").toInt() || lblTestTime->accessibleDescription().isEmpty();
    if (newExam)
        ui::makeValueControl(lblTestTime, 0, qMax(0, secondsLeft));
    // Otherwise the clock speaks only at the seconds told_text::clockTellsAt picks; a negative
    // count is reported as 0.
    if (newExam || told_text::clockTellsAt(secondsLeft))
        ui::tellValue(lblTestTime, qMax(0, secondsLeft), told_text::clockText(secondsLeft));
}
