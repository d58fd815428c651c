// SPDX-License-Identifier: MIT
// How the window shows what the session answered, a step at a time in the core's order.
#include "desktop/copiedrows.h"
#include "desktop/equationlist.h"
#include "desktop/faces.h"
#include "desktop/form1.h"
#include "desktop/plotarea.h"
#include "desktop/resultsview.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// Qt raises the description-changed event itself; an unchanged text raises none.
void setDescription(QWidget* widget, const QString& text) {
    if (widget->accessibleDescription() != text)
        widget->setAccessibleDescription(text);
}

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

void Form1::apply(const core::Effects& effects) {
    // The steps follow core::kSteps, not the order of the cases below, so every effects reaches
    // the widgets in the core's order. Every step runs; all but Plot, Lists, PlotDescription and
    // Clipboard do nothing when their field is unset.
    for (const core::Step step : core::kSteps)
        applyStep(step, effects);
}

void Form1::applyStep(core::Step step, const core::Effects& effects) {
    switch (step) {
    case core::Step::Plot:
        return Picture1->showChanged(effects.plotChanged);
    case core::Step::Trace:
        if (effects.traceMoved)
            Picture1->showTrace();
        return;
    case core::Step::Sound:
        if (effects.soundStopped)
            Picture1->stopSound();
        if (effects.soundStarted)
            Picture1->playSound();
        return;
    case core::Step::ListCleared:
        if (effects.listCleared)
            List1->clearRows();
        return;
    case core::Step::RowsAppended:
        if (effects.newRows > 0)
            List1->rowsAppended(static_cast<int>(effects.firstNewRow),
                                static_cast<int>(effects.firstNewRow + effects.newRows - 1));
        return;
    case core::Step::Lists:
        // Both lists are told on every apply; the equations go through equations_, the same widget
        // as List2 but typed as EquationList.
        List1->showChange(effects.resultsList);
        return equations_->showChange(effects.equationList);
    case core::Step::Focus:
        // With a message to show, focus waits for the Message step, which sets it only after
        // showMessage_ returns, so the box gets focus back once the dialog closes.
        if (effects.focus && effects.message.empty())
            box(*effects.focus)->setFocus();
        return;
    case core::Step::BoxesEmptied:
        if (effects.boxesEmptied)
            for (QLineEdit* entry : {Text1, Text2, Text3})
                entry->setText(QString());
        return;
    case core::Step::LegendsShown:
        // Sized only now: measuring their face at start-up would load it for a frame that hides
        // them.
        if (effects.legendsShown)
            for (QLabel* legend : {Label4, Label5}) {
                // Only a legend that is still hidden is measured, so showing it a second time
                // keeps the size it has.
                if (legend->isHidden())
                    legend->adjustSize();
                legend->show();
            }
        return;
    case core::Step::HelpText:
        if (!effects.helpText)
            return;
        // The Mincho face is set only while the box is hidden, before it shows; once it is shown,
        // later help leaves the face alone.
        if (Text4->isHidden())
            Text4->setFont(mincho(12));
        Text4->show();
        return Text4->setPlainText(fromUtf8(*effects.helpText));
    case core::Step::PlotDescription:
        // Unlike the other steps, this one reads the session rather than effects, so it runs on
        // every apply.
        return setDescription(Picture1, fromUtf8(session_.plotDescription()));
    case core::Step::FinalXDescription:
        if (effects.finalXDescription)
            setDescription(Text2, fromUtf8(*effects.finalXDescription));
        return;
    case core::Step::Clipboard:
        // Runs on every apply with whatever effects.copied holds.
        return putOnClipboard(effects.copied);
    case core::Step::Announcement:
        if (!effects.announcement.empty())
            announce(fromUtf8(effects.announcement));
        return;
    case core::Step::Message:
        if (effects.message.empty())
            return;
        showMessage_(this, fromUtf8(effects.message));
        if (effects.focus)
            box(*effects.focus)->setFocus();
        return;
    case core::Step::Quit:
        if (effects.quit)
            QApplication::quit();
        return;
    }
}

