// The practice window's drawing: header, question text, explanation, buttons, picture, fonts.
#include "practice_window.h"

#include "contrast.h"
#include "answer_buttons.h"
#include "fonts.h"
#include "function_panel.h"
#include "keyboard_schemes.h"
#include "media_files.h"
#include "picture_panel.h"
#include "program_context.h"
#include "question_repository.h"
#include "read_aloud_switch.h"
#include "services.h"
#include "told_text.h"
#include "accessibility.h"
#include "ui_helpers.h"
#include <algorithm>
#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

// Draws the run's state: header, question text, explanation, answer buttons, result, picture.
void TFormReView::render()
{
    if (!m_run)
        return;
    PracticeFunctionPanel *p = pnlGongNeng;
    const PracticeRun &run = *m_run;
    const Question &q = run.question();
    const bool empty = run.isEmpty();
    // The run counts as started once Button5 is disabled; before that, the count is blank and the
    // answers and navigation are off.
    const bool started = !Button5->isEnabled();
    DBEditGongDao->setText(started ? QString::number(run.count()) : QString());
    DBEditTiHao->setText(q.testName);
    DBEditTiXing->setText(q.type);
    // Only the multiple-choice type is shown bold and red; every other type is reset to normal
    // black.
    const bool multiple = q.type == question_types::MultipleChoice;
    QFont typeFont = DBEditTiXing->font();
    typeFont.setBold(multiple);
    DBEditTiXing->setFont(typeFont);
    ui::setTextColor(DBEditTiXing, multiple ? Qt::red : Qt::black);
    LabelWeiZuoDa->setVisible(run.unanswered() && !empty && started);
    // The number box is rewritten only when the shown row changes, so redraws caused by option
    // changes do not overwrite what the learner is typing.
    if (run.recNo() != m_shownRecNo) {
        m_shownRecNo = run.recNo();
        edtDiDao->setText(empty ? QString() : QString::number(run.recNo()));
    }
    if (!run.clockRunning()) {
        Timer1.stop();
        Edit2->setText(QStringLiteral("00:00:00"));
    }
    renderContent();
    mmoExplain->setVisible(m_options->explainMode() != ExplainMode::Hidden);
    // Rewritten only when the text differs, so a redraw keeps the explanation's scroll position.
    if (mmoExplain->toPlainText() != run.explanation())
        mmoExplain->setPlainText(run.explanation());
    // An empty run lays the buttons out as for single choice, and none of them is enabled.
    p->answers->layoutFor(empty ? question_types::Choice : q.type);
    p->answers->showChosen(empty ? question_types::Choice : q.type, run.selected());
    p->answers->setAnswersEnabled(!empty && started && q.isReadable());
    const bool showRW = m_options->on(PracticeOption::ShowRW);
    // The result mark shows only when ShowRW is on and the question has a result; its spoken name
    // includes the key only when ShowKey is on.
    p->imgResult->setVisible(showRW && run.result() != PracticeRun::Result::None);
    if (run.result() != PracticeRun::Result::None) {
        const bool right = run.result() == PracticeRun::Result::Right;
        const QString bitmap = right ? QStringLiteral("right.bmp") : QStringLiteral("wrong.bmp");
        if (ui::highContrast())
            p->imgResult->setText(ui::resultMark(right));   // mark and word, never colour alone
        else
            p->imgResult->setPixmap(ui::sharpPicture(media_files::buttonPicture(m_env.ctx.folder, bitmap),
                                                     media_files::buttonPicture(m_env.ctx.folder, ui::doubleSizeName(bitmap))));
        // The bitmap property records which mark is shown, even under high contrast, where text
        // takes the picture's place.
        p->imgResult->setProperty("bitmap", bitmap);
        const bool keyShown = m_options->on(PracticeOption::ShowKey);
        ui::tellName(p->imgResult, told_text::practiceResultText(run.result() == PracticeRun::Result::Right, keyShown ? q.key : QString()));
    }
    p->DBEditDaAn->setText(q.key);
    const bool live = started && !empty;
    // recNo counts from 1: e.g. with 10 questions, Previous is off at 1 and Next is off at 10.
    p->Button1->setEnabled(live && run.recNo() >= 2);
    p->Button2->setEnabled(live && run.recNo() < run.count());
    for (QWidget *w : std::initializer_list<QWidget *>{p->Button3, p->ButtonDone, p->ButtonAddToNoteBook,
                                                       p->ButtonRemoveFromNoteBook, p->btnQingKongQuanBu, edtDiDao})
        w->setEnabled(live);
    if (q.testId != m_shownTestId) {   // the data-change work: the picture of the new row
        m_shownTestId = q.testId;
        pictures->showPicture(q.picture);
    }
    renderReading();
}

// Reading aloud follows what is shown: a new question is read, an answer given now has its
// result read; moving on silences what was being read.
void TFormReView::renderReading()
{
    const PracticeRun &run = *m_run;
    const bool started = !Button5->isEnabled();
    // An empty run, or one not yet started, clears the reader and forgets the last read result.
    if (run.isEmpty() || !started) {
        reading->reader.clear();
        m_readResult = PracticeRun::Result::None;
        return;
    }
    const Question &q = run.question();
    // A question counts as new when its id differs from the reader's or the reader holds none;
    // show is called on every render either way.
    const bool newQuestion = q.testId != reading->reader.question().testId || !reading->reader.hasQuestion();
    reading->reader.show(q);
    if (newQuestion) {
        m_readResult = run.result();
        return;
    }
    if (run.result() != m_readResult) {
        m_readResult = run.result();
        // A result that goes back to None reads nothing but is remembered, so a later answer is
        // read again.
        if (run.result() != PracticeRun::Result::None)
            reading->reader.answered(run.result() == PracticeRun::Result::Right);
    }
}

// The question text, one line per "#"-joined part; the key's option lines red, bold and
// underlined. The document counts a line break as one position.
void TFormReView::renderContent()
{
    const QString &text = m_run->contentText();
    // std::equal, not QList's ==: Qt 6.4's == hands two empty lists' null data to memcmp.
    const auto marks = m_run->markedOptions();
    // The document is rebuilt only when the text or the marks change, so a redraw of the same
    // question leaves its text, marking and scroll position untouched.
    if (text == m_shownContent && marks.size() == m_shownMarks.size()
        && std::equal(marks.begin(), marks.end(), m_shownMarks.begin()))
        return;
    m_shownContent = text;
    m_shownMarks = m_run->markedOptions();
    QString shown = text;
    // Each '#' becomes a single paragraph-break character, so positions in the original text match
    // the document and a span computed on text marks the right characters.
    shown.replace(QLatin1Char('#'), QChar::ParagraphSeparator);
    mmoContent->setPlainText(shown);
    QTextCharFormat mark;
    mark.setForeground(ui::textColour(Qt::red));
    mark.setFontWeight(QFont::Bold);
    mark.setFontUnderline(true);
    for (int option : m_shownMarks) {
        const TextSpan span = SetTestContentColor(option, text, 1);
        QTextCursor c(mmoContent->document());
        // Both ends are clamped to characterCount() - 1, the last valid cursor position, so a span
        // reaching past the text marks up to its end.
        c.setPosition(qMin(span.start, mmoContent->document()->characterCount() - 1));
        c.setPosition(qMin(span.start + span.length, mmoContent->document()->characterCount() - 1), QTextCursor::KeepAnchor);
        c.mergeCharFormat(mark);
    }
    // The accessible description gives the same parts on separate lines.
    mmoContent->setAccessibleDescription(QString(text).replace(QLatin1Char('#'), QLatin1Char('\n')));
}

void TFormReView::fontButtonClick(QPushButton *button)
{
    const bool content = button == btnTiMuSmall || button == btnTiMuBig;
    // The big buttons add one point and the small ones take one away; e.g. size 12 becomes 13 or
    // 11.
    const int step = button == btnTiMuBig || button == btnBigFont ? 1 : -1;
    QWidget *box = content ? static_cast<QWidget *>(mmoContent) : mmoExplain;
    QFont font = box->font();
    font.setPointSize(font.pointSize() + step);
    box->setFont(font);
    if (content) {
        // The size goes onto every character through a cursor of its own, so the learner's
        // view keeps no selection and the red marking stays visible.
        QTextCursor all(mmoContent->document());
        all.select(QTextCursor::Document);
        QTextCharFormat size;
        size.setFontPointSize(font.pointSize());
        all.mergeCharFormat(size);
        // The size is stored in the options, and FormShow applies it from there the next time the
        // window is prepared.
        m_options->setQuestionFontSize(font.pointSize());
    } else {
        m_options->setExplanationFontSize(font.pointSize());
    }
}

void TFormReView::FormMouseMove(const QPoint &globalPos)
{
    if (m_env.ctx.settings.flag(keys::SuoDingSheZhi)) {
        for (QPushButton *b : {btnTiMuSmall, btnTiMuBig, btnSmallFont, btnBigFont})
            b->hide();
        return;
    }
    // The zone is measured from the frame's screen position plus the board offset: 565 to 740
    // pixels across, and from 56 above to 24 below the content box's bottom (36 above for the
    // explanation). E.g. a content bottom of 337 shows the content pair for y0+281 < y < y0+361.
    const int x0 = frameGeometry().x() + PanelMainBoard->x(), y0 = frameGeometry().y() + PanelMainBoard->y();
    const int x = globalPos.x(), y = globalPos.y();
    const bool across = x0 + 565 < x && x < x0 + 740;
    const int b = mmoContent->geometry().bottom() + 1, e = mmoExplain->geometry().bottom() + 1;
    const bool content = across && y0 + b - 56 < y && y < y0 + b + 24;
    const bool explain = across && y0 + e - 36 < y && y < y0 + e + 24;
    btnTiMuSmall->setVisible(content);
    btnTiMuBig->setVisible(content);
    btnSmallFont->setVisible(explain);
    btnBigFont->setVisible(explain);
    if (content) {
        btnTiMuSmall->raise();
        btnTiMuBig->raise();
    }
    if (explain) {
        btnSmallFont->raise();
        btnBigFont->raise();
    }
}

