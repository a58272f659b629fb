// The exam window's display: the mode line, the candidate, one question with its buttons,
// check boxes, line spacing and pictures.
#include "exam_window.h"
#include "settings_forms.h"

#include "answer_grid.h"
#include "bank.h"
#include "exam_panels.h"
#include "exam_screen.h"
#include "fonts.h"
#include "media_files.h"
#include "program_context.h"
#include "contrast.h"
#include "ui_helpers.h"

#include <QAbstractTextDocumentLayout>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

namespace {

// Lines a text takes in a box of that width and font, wrapped lines counted.
int lineCount(const QString &text, const QTextEdit *box)
{
    QTextDocument doc;
    doc.setDefaultFont(box->font());
    doc.setDocumentMargin(box->document()->documentMargin());
    doc.setTextWidth(box->width());
    doc.setPlainText(text);
    doc.documentLayout()->documentSize();
    int lines = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        lines += b.layout()->lineCount();
    return lines;
}

void setLineSpacing(QTextEdit *box, bool oneAndAHalf)
{
    QTextCursor cursor(box->document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat format;
    format.setLineHeight(oneAndAHalf ? 150 : 100, QTextBlockFormat::ProportionalHeight);
    cursor.mergeBlockFormat(format);
}

} // namespace

void TFormTest::applyMode()
{
    setTestMode(m_env.ctx.settings.flag(keys::TestMode));
}

void TFormTest::setTestMode(bool newMode)
{
    if (m_flow)
        m_flow->setNewTestMode(newMode);
    pnlTestNotice->lblTestModeNow->setText(settings_forms::testModeLabel(newMode));
}

void TFormTest::fillCandidate()
{
    // The saved settings, as every window reads them: an edit the settings window has not
    // saved (and may still discard) does not reach an exam. Only the exam mode acts at once.
    const SettingsModel &s = m_env.ctx.settings;
    const QString bank = m_env.ctx.currentBankCode;
    const BankInfo *bankInfo = findBank(bank);
    QString name = QStringLiteral("学员"), sex = QStringLiteral("女"), carType;
    QString reason = bankInfo ? bankInfo->examReason() : QString(), roomGroup = QStringLiteral("驾校考场");
    QString roomLabel = QStringLiteral("驾校考场001考台"), station = QStringLiteral("001");
    if (s.isPersonalMode()) {
        const QString school = s.text(keys::GeRenJiaXiaoJianCheng);
        roomLabel = school + QStringLiteral("考场001考台");
        name = s.text(keys::GeRenXingMing);
        const QString chosen = s.text(keys::GeRenJiaZhaoLeiXing);
        carType = !chosen.isEmpty() && bank.contains(chosen) ? chosen : bank;
        roomGroup = school + QStringLiteral("考场");
        sex = s.text(keys::GeRenXingBie) == QStringLiteral("男") ? QStringLiteral("男") : QStringLiteral("女");
    } else {
        const QString school = s.text(keys::JiaXiaoJianCheng);
        station = s.text(keys::JiaXiaoKaoTaiHao);
        roomLabel = school + QStringLiteral("考场") + station + QStringLiteral("考台");
        roomGroup = school + QStringLiteral("考场");
        carType = bank;
    }
    if (bankInfo && !bankInfo->examCarType().isEmpty())
        carType = bankInfo->examCarType();
    pnlTestNotice->lblLoginJiaXiaoKaoTai->setText(roomLabel);
    pnlTestNotice->centreRoomLabel();
    pnlTestNotice->lblLoginName->setText(name);
    pnlTestNotice->lblLoginCarType->setText(carType);
    ExamScreen *e = pnlTestMain;
    e->grpTestJiaXiaoKaoChang->setTitle(roomGroup);
    e->lblTestKaoTaiXuHao->setText(station);
    e->lblTestXingMing->setText(name);
    e->lblTestXingBie->setText(sex);
    e->lblTestCarType->setText(carType);
    e->lblTestYuanYin->setText(reason);
}

void TFormTest::placeCheckBoxes(int lines, bool longStem)
{
    const bool compact = pnlTestMain->isCompact();
    int top = 65;
    if (longStem)
        top = compact ? 145 : 165;
    else if (lines >= 4)
        top = 175;
    else if (lines >= 2)
        top = 65 + 40 * (lines - 1);
    const int step = compact ? 20 : 40;
    for (int i = 0; i < 4; ++i)
        pnlTestMain->checkBoxes[i]->move(pnlTestMain->checkBoxes[i]->x(), top + i * step);
}

void TFormTest::ShowQuestion(int n)
{
    readQuestion(n);
    ExamScreen *e = pnlTestMain;
    e->advstrngrd1->update();
    const ExamSession *session = this->session();
    if (!session || !session->contains(n)) {
        e->redtTestContent->clear();
        return;
    }
    const ExamItem &it = session->item(n);
    e->edtXuHao->setText(QString::number(n));
    e->lblYourKey->setText(n == m_flow->shownQuestion() ? m_flow->answerText() : it.yourKey);
    const bool open = session->answerButtonsEnabled(n);
    for (QPushButton *b : e->answerButtons)
        b->setEnabled(open);
    e->lblTestResult->setText(m_flow->answerResultText(n));
    ui::setTextColor(e->lblTestResult, it.daTiJieGuo == QLatin1String("1") ? QColor(Qt::darkGreen) : QColor(Qt::red));
    // The high-contrast look draws both in one colour: a mark tells them apart.
    if (ui::highContrast() && !e->lblTestResult->text().isEmpty())
        e->lblTestResult->setText((it.daTiJieGuo == QLatin1String("1") ? QStringLiteral("√ ") : QStringLiteral("× "))
                                  + e->lblTestResult->text());
    const bool judge = it.testType == JudgeQuestion;
    const bool multi = it.testType == MultiQuestion;
    e->lblTipInfo->setText(m_flow->typeTip());
    const char *letters[] = {"A", "B", "C", "D"};
    for (int i = 0; i < 4; ++i) {
        QPushButton *b = e->answerButtons[i];
        const QString caption = judge && i < 2 ? QString(i == 0 ? QStringLiteral("√") : QStringLiteral("×"))
                                               : QString::fromLatin1(letters[i]);
        b->setText(caption);
        b->setFont(judge ? pixelFont("宋体", 19, true) : pixelFont("Arial", 19, true));
        ui::setAccessibleName(b, judge && i < 2 ? (i == 0 ? QStringLiteral("正确") : QStringLiteral("错误")) : caption);
        b->setVisible(!judge || i < 2);
    }
    QString shown = it.testText;
    if (!multi) {
        for (QCheckBox *c : e->checkBoxes)
            c->hide();
        e->redtTestContent->setPlainText(it.testText);
        pnlShowRightKey->redtErrorTestContent->setPlainText(it.testText);
    } else {
        const QStringList parts = it.testText.split(QLatin1Char('#'));
        shown = parts.value(0);
        e->redtTestContent->setPlainText(shown);
        placeCheckBoxes(lineCount(shown, e->redtTestContent), false);
        for (int i = 0; i < 4; ++i) {
            QCheckBox *c = e->checkBoxes[i];
            c->setText(parts.value(i + 1));
            ui::setAccessibleName(c, parts.value(i + 1));
            c->setChecked(false);
            c->show();
            c->raise();
        }
        pnlShowRightKey->redtErrorTestContent->setPlainText(parts.mid(0, 5).join(QLatin1Char('\n')));
    }
    ShowPic(it.picture, false);
    ShowPic(it.picture, true);
    pnlShowRightKey->lblErrorShowRightKey->setText(m_flow->errorTipAnswerText());
    const int lines = lineCount(shown, e->redtTestContent);
    bool oneAndAHalf = lines <= 4 || (!multi && lines <= 7);
    if (lines >= 5 && multi)
        placeCheckBoxes(lines, true);
    if (e->isCompact())
        oneAndAHalf = false;
    setLineSpacing(e->redtTestContent, oneAndAHalf);
    // What a screen reader says for the question on display.
    e->redtTestContent->setAccessibleDescription(shown);
}

void TFormTest::ShowPic(const QString &picture, bool onErrorTip)
{
    QFrame *panel = onErrorTip ? pnlShowRightKey->pnlErrorTestPicture : pnlTestMain->pnlTestPicture;
    QLabel *image = onErrorTip ? pnlShowRightKey->imgErrorPic : static_cast<QLabel *>(pnlTestMain->imgPicture);
    QPushButton *replay = onErrorTip ? pnlShowRightKey->btnErrorRePlay : pnlTestMain->btnRePlay;
    QMovie *&movie = onErrorTip ? m_errorMovie : m_movie;
    const QString path = media_files::questionPicture(m_env.ctx.folder, picture);
    image->setMovie(nullptr);
    delete movie;
    movie = nullptr;
    if (path.isEmpty()) { // no picture, or the file is missing
        panel->hide();
        replay->hide();
        return;
    }
    QGroupBox *group = pnlTestMain->grpTestImage;
    if (!media_files::isAnimation(picture)) {
        const QPixmap pixmap(path);
        int w = pixmap.width(), h = pixmap.height();
        if (!onErrorTip) {
            const int maxH = group->height() - 10;
            if (h > maxH) {
                w = pixmap.width() * maxH / pixmap.height();
                h = maxH;
            }
            panel->setGeometry(ui::centred(group->width(), w), (group->height() - h) / 2 + 3, w, h);
        } else {
            const int W = pixmap.width(), H = pixmap.height();
            if (W >= 842 && H >= 199) {
                if (W / qMax(H, 1) < 5) { h = 198; w = W * 198 / H; }
                else { w = 841; h = H * 841 / W; }
            } else if (W >= 842) {
                w = 841; h = H * 841 / W;
            } else if (H >= 199) {
                h = 198; w = W * 198 / H;
            }
            panel->setGeometry(ui::centred(pnlShowRightKey->width(), w), (198 - h) / 2 + 278, w, h);
        }
        image->setPixmap(pixmap);
        image->setGeometry(0, 0, w, h);
        replay->hide();
    } else {
        movie = new QMovie(path, QByteArray(), this);
        movie->jumpToFrame(0);
        const QSize size = movie->currentImage().size();
        const int w = size.width(), h = qMin(size.height(), 264);
        if (!onErrorTip) {
            panel->setGeometry(ui::centred(group->width(), w), (group->height() - h) / 2, w, h);
            replay->move(295, 122);
        } else {
            panel->setGeometry(245, 297, w, h);
            replay->move(294, 120);
        }
        image->setGeometry(0, 0, w, h);
        movie->setSpeed(30);
        image->setMovie(movie); // the first frame stays until "播放"
        replay->show();
        replay->raise();
    }
    panel->show();
}

void TFormTest::imgPictureClick()
{
    if (!m_flow)
        return;
    const int n = m_flow->shownQuestion();
    if (!session()->contains(n) || session()->item(n).picture.isEmpty())
        return;
    const QString path = media_files::questionPicture(m_env.ctx.folder, session()->item(n).picture);
    if (!path.isEmpty())
        emit pictureDetailRequested(path);
}

void TFormTest::btnReClick()
{
    if (m_movie) {
        m_movie->stop();
        m_movie->setSpeed(30);
        m_movie->start();
    }
}

void TFormTest::btnErrorRePlayClick()
{
    if (m_errorMovie) {
        m_errorMovie->stop();
        m_errorMovie->setSpeed(100); // the picture's own speed
        m_errorMovie->start();
    }
}
