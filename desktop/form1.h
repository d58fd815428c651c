// SPDX-License-Identifier: MIT
#pragma once

// The program's one window, a shell around the session that does the work. The user picks an
// equation in List2, clicks Ready (Command1) to draw the axes and empty the results, then commits
// x1, y1 and x2 with Enter in Text1, Text3 and Text2; Enter in Text2 also starts a run, whose dots
// appear in the plot area Picture1 and whose rows at the end of List1. Each handler hands what
// the user did to the session and applies what it answers: the focus, the boxes, the rows, the
// part of the plot that changed, and the words for the user and for screen readers: Picture1's
// description says what the plot shows, Text2's what the last run did, and a notification
// carries each run's outcome for screen readers to speak wherever the focus is.

#include "core/session.h"

#include <QString>
#include <QWidget>

#include <functional>

class CompositionGuard;
class EquationList;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class PlotArea;
class ResultsView;

class Form1 : public QWidget {
    Q_OBJECT

public:
    // Where messages for the user go. The default shows a dialog; tests put their own here so
    // that no modal loop blocks them.
    using MessageHandler = std::function<void(QWidget* parent, const QString& text)>;

    explicit Form1(QWidget* parent = nullptr);
    ~Form1() override;

    // Makes the window's Gothic face the program's, before the window is made: message boxes
    // and context menus take the program's face, and the desktop's default may lack the
    // Japanese of a translation.
    static void useWindowFace();

    void setMessageHandler(MessageHandler handler) { showMessage_ = std::move(handler); }
    const solver::FormValues& formValues() const { return session_.formValues(); }
    const core::Results& results() const { return session_.results(); }
    const core::Session& session() const { return session_; }

    QPushButton* Command1 = nullptr; // Ready
    QPushButton* Command2 = nullptr; // End
    QPushButton* Command3 = nullptr; // Help
    QLineEdit* Text1 = nullptr;      // initial x
    QLineEdit* Text2 = nullptr;      // final x
    QLineEdit* Text3 = nullptr;      // initial y
    QPlainTextEdit* Text4 = nullptr; // help
    ResultsView* List1 = nullptr;    // results
    QListWidget* List2 = nullptr;    // equations
    PlotArea* Picture1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr; // legend "y"
    QLabel* Label5 = nullptr; // legend "y'"
    QLabel* Label6 = nullptr; // title

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void createControls();
    void createLabels();
    void setTabOrderAndNames();
    void Form1_Load();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Text1_KeyPress();
    void Text2_KeyPress();
    void Text3_KeyPress();

    void enter(core::Box box);
    void apply(const core::Effects& effects);
    void applyStep(core::Step step, const core::Effects& effects);
    QLineEdit* box(core::Box box) const;
    QString nameOf(core::Named control) const;
    void announce(const QString& text);

    core::Session session_;
    EquationList* equations_ = nullptr; // List2
    bool iconQueued_ = false;
    CompositionGuard* compositions_ = nullptr;
    QWidget* runStatus_ = nullptr; // no size, no paint: it exists for screen readers
    MessageHandler showMessage_;
};
