#pragma once

#include "window_env.h"

#include <QWidget>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class ReadAloudSettings;

// "键盘设置": the keypad picture with what each key does, the five fixed schemes and the custom
// one, whose keys are captured box by box.
class KeySchemePage : public QWidget
{
    Q_OBJECT
public:
    explicit KeySchemePage(WindowEnv &env, QWidget *parent = nullptr);

    QLabel *imgKeyBoard = nullptr;
    // "/", "*", "-", 7, 8, 9, "+", 4, 5, 6, 1, 2, 3, 0, ".", Enter
    std::array<QLabel *, 16> keypadLabels{};
    std::array<QRadioButton *, 6> rbFangAn{};
    // The fifteen boxes and the three of reading aloud, in the order of keyboard_schemes::commands().
    std::array<QLineEdit *, 18> keyBoxes{};
    QPushButton *btnSaveShortKey = nullptr;
    // "朗读语速" and "朗读音量", beside the reading keys; stored at once.
    ReadAloudSettings *readAloud = nullptr;
    QString SelectedScheme = QStringLiteral("1");

    QLineEdit *box(const QString &command) const;
    void ShowSchemeKeypadLabels(int scheme);

public slots:
    void tsShortKeySetShow();
    void rbFangAn1Click(int scheme);
    void SetEdtKeyEnable();
    void btnSaveShortKeyClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    WindowEnv &m_env;
};
