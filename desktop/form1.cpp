// SPDX-License-Identifier: MIT
#include "desktop/form1.h"

#include "core/wording.h"
#include "desktop/plotarea.h"
#include "desktop/commandbutton.h"
#include "desktop/compositionguard.h"
#include "desktop/equationlist.h"
#include "desktop/faces.h"
#include "desktop/fileiconengine.h"
#include "desktop/helpbox.h"
#include "desktop/resultsaccessible.h"
#include "desktop/resultsview.h"
#include "desktop/textaccessible.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QContextMenuEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <cstdint>
#include <limits>

namespace {

constexpr QLatin1String kRunStatus("RunStatus");

// A plain top-level widget reads as a filler to screen readers; other programs' windows are frames.
QAccessibleInterface* windowAccessible(const QString& key, QObject* object) {
    if (key == QLatin1String("Form1") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    if (key == QLatin1String("QWidget") && object && object->objectName() == kRunStatus)
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
    return nullptr;
}

CommandButton* button(QWidget* form, const QString& caption, QRect place, qreal points) {
    auto* b = new CommandButton(caption, form);
    b->setGeometry(place);
    b->setFont(gothic(points, true));
    b->setAccessibleName(caption);
    b->setAutoDefault(false);
    return b;
}

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

Form1::Form1(QWidget* parent)
    : QWidget(parent)
    , showMessage_([](QWidget* parent, const QString& text) {
        // A message may quote what was typed, which must not be read as markup.
        QMessageBox box(QMessageBox::Warning, QStringLiteral("ZudozUrize"), text, QMessageBox::Ok,
                        parent);
        box.setTextFormat(Qt::PlainText);
        box.exec();
    }) {
    QAccessible::installFactory(windowAccessible);
    TextAccessible::install();
    // Controls lay out their text once as they are built, before they get faces of their own, in
    // the program's face, which nothing on the first frame shows: built in a face it does show,
    // the window loads one face fewer. Menus and message boxes keep the program's face.
    const QFont programFace = QApplication::font();
    QApplication::setFont(gothic(11.25, true));
    setFont(gothic(11.25, true));
    createControls();
    setFont(QFont());
    QApplication::setFont(programFace);
    Form1_Load();
}

Form1::~Form1() = default;

bool Form1::event(QEvent* event) {
    // Given an icon, the X11 plugin decodes and converts every size of it at once, which before
    // the first frame would delay it by a tenth of start-up; so the icon comes just after it.
    if (event->type() == QEvent::Paint && !iconQueued_) {
        iconQueued_ = true;
        QTimer::singleShot(0, this, [this] {
            auto* icon = new FileIconEngine;
            for (int size : {48, 64, 128, 256})
                icon->addSize(size, QStringLiteral(":/icons/icon-%1.png").arg(size));
            setWindowIcon(QIcon(icon));
            // The window system loads the busy cursor from its theme the first time it is set,
            // which would fall inside the first long run; set and restored at once, it is loaded
            // here and never seen.
            QApplication::setOverrideCursor(Qt::WaitCursor);
            QApplication::restoreOverrideCursor();
        });
    }
    return QWidget::event(event);
}

// Shift+F10 opens the focused control's menu wherever the Menu key does, for keyboards that lack
// that key; the controls leave it to the window.
void Form1::keyPressEvent(QKeyEvent* event) {
    QWidget* focused = focusWidget();
    if (event->key() != Qt::Key_F10 || event->modifiers() != Qt::ShiftModifier || !focused) {
        QWidget::keyPressEvent(event);
        return;
    }
    const QRect cursor = focused->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const QPoint at = cursor.isValid() ? cursor.center() : focused->rect().center();
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, focused->mapToGlobal(at),
                           event->modifiers());
    QCoreApplication::sendEvent(focused, &menu);
}

void Form1::useWindowFace() {
    QApplication::setFont(gothic(11.25, false));
}

void Form1::createControls() {
    setWindowTitle(QStringLiteral("ZudozUrize"));
    setFixedSize(10620 / kTwipsPerPixel, 8595 / kTwipsPerPixel);
    setColours(this, 0xFFC0FFC0);

    const auto entry = [this](const QString& text, core::Named name, QRect place, qreal points) {
        auto* box = new QLineEdit(text, this);
        box->setGeometry(place);
        box->setFont(gothic(points, true));
        box->setAccessibleName(nameOf(name));
        return box;
    };

    Command3 = button(this, QStringLiteral("Help"), twips(8520, 600, 1215, 375), 12);
    // Its Mincho face is set when Help first shows it: loading a face costs start-up time, and
    // nobody sees this box before then. Until then it keeps the face it is built in.
    Text4 = new HelpBox(this);
    Text4->setFont(gothic(11.25, true));
    Text4->setGeometry(twips(8040, 6120, 2415, 1455));
    Text4->setAccessibleName(nameOf(core::Named::Text4));
    Text4->setTabChangesFocus(true);
    Text4->hide();
    Command2 = button(this, QStringLiteral("End"), twips(8640, 7560, 975, 495), 12);

    List2 = equations_ = new EquationList(session_, this);
    List2->setGeometry(twips(7920, 1440, 2655, 735));
    List2->setFont(gothic(11.25, true));
    List2->setAccessibleName(nameOf(core::Named::List2));

    List1 = new ResultsView(session_, this);
    ResultsAccessible::attach(List1);
    List1->setGeometry(twips(8280, 4680, 2055, 1410));
    List1->setFont(gothic(11.25, false));
    List1->setAccessibleName(nameOf(core::Named::List1));

    Text3 = entry(QStringLiteral("y1"), core::Named::Text3, twips(9120, 3240, 735, 375), 11.25);
    Text2 = entry(QStringLiteral("x2"), core::Named::Text2, twips(9120, 3600, 735, 330), 11.25);
    Text1 = entry(QStringLiteral("x1"), core::Named::Text1, twips(9120, 2880, 735, 360), 12);

    Picture1 = new PlotArea(session_.raster(), this);
    Picture1->setGeometry(twips(360, 480, 7575, 7575));
    Picture1->setFont(gothic(18, true, true));
    Picture1->setAccessibleName(nameOf(core::Named::Picture1));

    createLabels();
    setTabOrderAndNames();

    connect(Command1, &QPushButton::clicked, this, &Form1::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form1::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Form1::Command3_Click);
    const auto applier = [this](const core::Effects& effects) { apply(effects); };
    List1->setApplier(applier);
    equations_->setApplier(applier);
    connect(Text1, &QLineEdit::returnPressed, this, &Form1::Text1_KeyPress);
    connect(Text2, &QLineEdit::returnPressed, this, &Form1::Text2_KeyPress);
    connect(Text3, &QLineEdit::returnPressed, this, &Form1::Text3_KeyPress);
    connect(Picture1, &PlotArea::pictureCopied, this, [this] { apply(session_.pictureCopied()); });
    Picture1->attach(session_, [this](const core::Effects& effects) { apply(effects); });
}

void Form1::createLabels() {
    const auto legend = [this](const QString& caption, int left, QRgb colour) {
        auto* l = new QLabel(caption, Picture1);
        l->setFont(gothic(14.25, true, true));
        setColours(l, core::Raster::kBackground, colour);
        l->move(Picture1->contentsRect().topLeft() + QPoint(left, 120) / kTwipsPerPixel);
        l->hide();
        return l;
    };
    Label5 = legend(QStringLiteral("y'"), 2160, 0xFF0000FF);
    Label5->setAccessibleName(nameOf(core::Named::Label5));
    Label4 = legend(QStringLiteral("y"), 1680, 0xFFFF0000);

    Command1 = button(this, QStringLiteral("Ready"), twips(8400, 2160, 1335, 495), 11.25);

    Label6 = new QLabel(QStringLiteral("Runge Kutta Method"), this);
    Label6->setFont(gothic(15.75, true, true));
    Label6->move(twips(2160, 120, 0, 0).topLeft());
    Label6->adjustSize();

    const auto label = [this](const QString& caption, QRect place, qreal points,
                              Qt::Alignment alignment) {
        auto* l = new QLabel(caption, this);
        l->setGeometry(place);
        l->setFont(gothic(points, true, true));
        l->setFrameStyle(QFrame::Box | QFrame::Plain);
        l->setAlignment(alignment | Qt::AlignVCenter);
        setColours(l, 0xFF80FF80);
        return l;
    };
    Label3 = label(QStringLiteral(" x      y"), twips(8280, 4320, 2055, 375), 11.25, Qt::AlignLeft);
    Label2 = label(QStringLiteral("final ="), twips(8160, 3600, 975, 375), 11.25, Qt::AlignHCenter);
    Label1 = label(QStringLiteral("Initial ="), twips(8160, 2880, 945, 420), 12, Qt::AlignHCenter);
    Label1->resize(Label1->sizeHint().expandedTo(QSize(Label1->width(), 0)));

    compositions_ = new CompositionGuard(this);
    for (QWidget* box : std::initializer_list<QWidget*>{Text1, Text2, Text3, Text4})
        compositions_->watch(box);

    runStatus_ = new QWidget(this);
    runStatus_->setObjectName(kRunStatus);
    runStatus_->setGeometry(0, 0, 0, 0);
    runStatus_->hide();
}

void Form1::setTabOrderAndNames() {
    setTabOrder(Command1, Picture1);
    setTabOrder(Picture1, Text1);
    setTabOrder(Text1, Text2);
    setTabOrder(Text2, Text3);
    setTabOrder(Text3, List1);
    setTabOrder(List1, List2);
    setTabOrder(List2, Command2);
    setTabOrder(Command2, Text4);
    setTabOrder(Text4, Command3);
    Command1->setFocus();

    const std::pair<QObject*, const char*> designNames[] = {
        {this, "Form1"},    {Command1, "Command1"}, {Command2, "Command2"}, {Command3, "Command3"},
        {Text1, "Text1"},   {Text2, "Text2"},       {Text3, "Text3"},       {Text4, "Text4"},
        {List1, "List1"},   {List2, "List2"},       {Picture1, "Picture1"}, {Label1, "Label1"},
        {Label2, "Label2"}, {Label3, "Label3"},     {Label4, "Label4"},     {Label5, "Label5"},
        {Label6, "Label6"},
    };
    for (const auto& [control, name] : designNames)
        control->setObjectName(QLatin1String(name));
}

void Form1::Form1_Load() {
    const std::vector<std::string> spoken = session_.spokenEquations();
    for (std::string_view text : session_.equations()) {
        auto* item = new QListWidgetItem(fromUtf8(text), List2);
        item->setData(Qt::AccessibleTextRole, fromUtf8(spoken[std::size_t(List2->row(item))]));
    }
    apply(session_.load());
}

QString Form1::nameOf(core::Named control) const {
    return fromUtf8(session_.nameOf(control));
}

void Form1::Command1_Click() {
    compositions_->dropCompositions();
    Picture1->fitRaster();
    apply(session_.ready());
}

void Form1::Command2_Click() {
    apply(session_.end());
}

void Form1::Command3_Click() {
    apply(session_.help());
}

void Form1::Text1_KeyPress() {
    enter(core::Box::Text1);
}

void Form1::Text3_KeyPress() {
    enter(core::Box::Text3);
}

void Form1::Text2_KeyPress() {
    enter(core::Box::Text2);
}

void Form1::enter(core::Box which) {
    const core::Effects effects = session_.enter(which, box(which)->text().toStdString());
    apply(effects);
    if (!effects.runStarted)
        return;
    // Only a run draws: an Enter that starts none leaves the plot's pixels unmade.
    Picture1->fitRaster();
    // The desktop makes the run in one go; the window is busy meanwhile, as the user expects.
    if (effects.busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    const core::Effects run = session_.advance(std::numeric_limits<std::uint64_t>::max());
    if (effects.busy)
        QApplication::restoreOverrideCursor();
    apply(run);
}

QLineEdit* Form1::box(core::Box which) const {
    switch (which) {
    case core::Box::Text1:
        return Text1;
    case core::Box::Text2:
        return Text2;
    case core::Box::Text3:
        return Text3;
    }
    return Text1;
}

// Qt 6.4 tells screen readers that a description changed without the new text, so Orca cannot
// speak it there; a notification it speaks whenever one is shown, even of the same words again.
void Form1::announce(const QString& text) {
    runStatus_->setAccessibleName(text);
    runStatus_->hide();
    runStatus_->show();
}
