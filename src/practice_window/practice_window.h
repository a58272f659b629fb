#pragma once

#include "clock.h"
#include "practice_options.h"
#include "practice_run.h"
#include "window_env.h"

#include <QRandomGenerator>
#include <QTimer>
#include <QWidget>

#include <memory>

class PracticeFunctionPanel;
class PracticePicturePanel;
class ReadAloudSwitch;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTextEdit;

// The practice window: one question at a time over the set a study mode selected, with the
// answer buttons, the progress records, the notebook and the aids. The run is a core object;
// this window shows it.
class TFormReView : public QWidget
{
    Q_OBJECT
public:
    explicit TFormReView(WindowEnv &env);
    ~TFormReView() override;

    // The set and the mode this practice runs over (the mode names its options' section).
    void startPractice(const PracticeSet &set, const QString &modeTag);
    const PracticeSet &practiceSet() const { return m_set; }
    const QString &practiceModeTag() const { return m_modeTag; }
    PracticeRun *run() const { return m_run.get(); }

    QWidget *PanelMainBoard = nullptr;
    QLineEdit *edtDiDao = nullptr;
    QLabel *DBEditGongDao = nullptr, *DBEditTiHao = nullptr, *DBEditTiXing = nullptr, *LabelWeiZuoDa = nullptr,
           *Edit2 = nullptr, *LabelStuInfo = nullptr;
    QTextEdit *mmoContent = nullptr;
    QPlainTextEdit *mmoExplain = nullptr;
    QPushButton *btnTiMuSmall = nullptr, *btnTiMuBig = nullptr, *btnSmallFont = nullptr, *btnBigFont = nullptr;
    QPushButton *Button5 = nullptr;
    PracticeFunctionPanel *pnlGongNeng = nullptr;
    PracticePicturePanel *pictures = nullptr;
    // "朗读": reads the shown question aloud; its keys in every scheme that has them free.
    ReadAloudSwitch *reading = nullptr;
    QTimer tmrClickStart, Timer1, tmrTipAddSuccess;

public slots:
    void Button5Click();
    void tmrClickStartTimer();
    void Timer1Timer();
    void tmrTipAddSuccessTimer();
    // The font buttons follow the pointer (screen position).
    void FormMouseMove(const QPoint &globalPos);

signals:
    // Answers, clearing or the notebook changed the bank's records.
    void recordsChanged();
    // The enlarged picture of this file is wanted.
    void pictureDetailRequested(const QString &path);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormShow();
    void render();
    void renderContent();
    void renderReading();
    void wirePanel();
    void answer(int button);
    void fontButtonClick(QPushButton *button);
    bool keyReleased(QObject *receiver, QKeyEvent *event);
    QString section() const { return m_modeTag; }

    WindowEnv &m_env;
    PracticeSet m_set;
    QString m_modeTag;
    std::unique_ptr<class QuestionRepository> m_questions;
    std::unique_ptr<PracticeOptions> m_options;
    QRandomGenerator m_random{QRandomGenerator::securelySeeded()};
    std::unique_ptr<PracticeRun> m_run;
    QLabel *m_offline = nullptr;   // "离线" while the school's server is away
    bool m_shown = false;
    bool m_lowScreen = false;
    int m_shownRecNo = -1;
    int m_shownTestId = -1;
    QString m_shownContent;
    QList<int> m_shownMarks;
    // The result last read aloud for the shown question: a restored answer is not read.
    PracticeRun::Result m_readResult = PracticeRun::Result::None;
};
