/*
 * Saves a picture of the window, gathers the controls that can be seen and measures each one,
 * reporting through gtest expectations that let the run go on, so one call can list several
 * faults. The helpers turn every widget's place into window coordinates, so that controls, bars,
 * logos and clipped boxes can be compared directly. Controls come from the open pop-ups if there
 * are some, else from the whole window. Each control then goes through the checks on place, text
 * and font size, and is compared with those checked before it. The helpers keep no state between
 * calls.
 */
#include "ScreenCheck.h"
#include "platform/sim/SimRuntime.h"
#include "platform/ui/PopUp.h"
#include "core/Tavrix.h"
#include "platform/ui/Style.h"
#include "platform/ui/VideoDisplay.h"
#include "skins/ButtonSkinBase.h"
#include "skins/SkinPicture.h"
#include "skins/ViewSkinBase.h"
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QDir>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace screens {

namespace {

// The smallest text that can be read at arm's length on a desktop screen.
constexpr int kDesktopMinimumPx = 12;

// `window` must be `w` itself or one of its ancestors, because mapTo only maps upwards along the
// parent chain.
QRect inWindow(const QWidget* w, const QWidget* window)
{
    return QRect(w->mapTo(window, QPoint(0, 0)), w->size());
}

// What is left of a widget's box once every parent has clipped it.
QRect visiblePart(const QWidget* w, const QWidget* window)
{
    // Starts from the full box and shrinks it parent by parent, up to and including the window. A
    // widget wholly outside some parent ends up with an empty rectangle.
    QRect r = inWindow(w, window);
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        r &= inWindow(p, window);
        if (p == window)
            break;
    }
    return r;
}

// The scroll area a control scrolls in, if any: it may lie partly out of sight there.
const QAbstractScrollArea* scrollAreaOf(const QWidget* w)
{
    // Tests whether an ancestor is the viewport of its own parent, so a scroll bar or corner
    // widget beside the viewport doesn't count as scrolled content. The innermost area wins.
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (auto* area = qobject_cast<const QAbstractScrollArea*>(p->parentWidget()); area && area->viewport() == p)
            return area;
    return nullptr;
}

// The logo a skin draws, as drawn: fitted into its box.
QRect drawnLogo(const ViewSkinBase* skin, const QWidget* window)
{
    if (!skin->logoNormal() || !skin->logoNormal()->isVisibleTo(window))
        return {};
    auto* picture = skin->logoNormal()->findChild<SkinPicture*>();
    if (!picture || picture->pixmap().isNull())
        return {};
    // The pixmap keeps its shape, so it may fill only part of the box. A 200x100 picture in a
    // 100x100 box is drawn 100x50 and, once centred, covers rows 25 to 74; a control in the rows
    // above it doesn't touch the logo.
    const QSizeF drawn = picture->pixmap().deviceIndependentSize().scaled(picture->size(), Qt::KeepAspectRatio);
    QRect r(QPoint(0, 0), drawn.toSize());
    r.moveCenter(picture->rect().center());
    return QRect(picture->mapTo(window, r.topLeft()), r.size());
}

bool isControl(const QWidget* w)
{
    // A label with neither text nor picture shows nothing of its own, so it isn't a control, and
    // collect() goes on to look at its children.
    if (qobject_cast<const QLabel*>(w)) {
        auto* l = static_cast<const QLabel*>(w);
        return !l->text().isEmpty() || !l->pixmap().isNull();
    }
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w)
           || qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QAbstractSlider*>(w)
           || qobject_cast<const ui::VideoDisplay*>(w);
}

// Visible controls, top-down; a control's own children (a list's viewport, a slider's parts)
// belong to it, and a view skin's background pictures lie under everything by design.
void collect(QWidget* w, QWidget* window, QList<QWidget*>& out)
{
    for (QObject* o : w->children()) {
        auto* child = qobject_cast<QWidget*>(o);
        // Visibility is asked relative to the window, so this also works while the window itself
        // isn't shown. A child that is a window of its own has no place in this one's layout.
        if (!child || !child->isVisibleTo(window) || child->isWindow())
            continue;
        if (qobject_cast<ViewSkinBase*>(child))
            continue;
        if (isControl(child)) {
            out.append(child);
            continue;
        }
        collect(child, window, out);
    }
}

// Gives the text that stands for the control in messages and size checks: a line edit's
// placeholder while it is empty, a list's first row. An empty result makes the text checks pass
// over the control.
QString textOf(const QWidget* w)
{
    if (auto* l = qobject_cast<const QLabel*>(w))
        return l->text();
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->text();
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        return e->text().isEmpty() ? e->placeholderText() : e->text();
    if (auto* list = qobject_cast<const QListWidget*>(w))
        return list->count() > 0 ? list->item(0)->text() : QString();
    return {};
}

// An empty pattern matches widgets that have no object name.
bool matches(const QString& pattern, const QWidget* w)
{
    return pattern == QLatin1String("*") || pattern == w->objectName();
}

bool inLayer(const CheckOptions& o, const QWidget* w)
{
    // isAncestorOf is strict: the layer widget itself is not in its layer, only what lies below
    // it.
    for (const QWidget* layer : o.layers)
        if (layer->isAncestorOf(w))
            return true;
    return false;
}

bool overlayAllowed(const CheckOptions& o, const QWidget* a, const QWidget* b)
{
    // A control in a layer may cover one outside, but two controls that are both in layers, even
    // different ones, still have to keep apart.
    if (inLayer(o, a) != inLayer(o, b))
        return true;
    for (const Overlay& ov : o.overlays) {
        // Tried both ways round, since the order of the arguments doesn't say which control is on
        // top.
        if ((matches(ov.under, a) && matches(ov.over, b)) || (matches(ov.under, b) && matches(ov.over, a)))
            return true;
    }
    return false;
}

QString nameOf(const QWidget* w)
{
    const QString n = w->objectName();
    return QStringLiteral("%1 \"%2\"").arg(n.isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : n,
                                           textOf(w).left(40));
}

// The text's size as the control lays it out, against the room the control gives it.
void checkTextWhole(const QWidget* w, const QString& where)
{
    const QString text = textOf(w);
    if (text.isEmpty())
        return;
    const QFontMetrics fm = w->fontMetrics();
    if (auto* l = qobject_cast<const QLabel*>(w)) {
        // The label's margin comes off on all four sides: a contents box 100 wide with margin 4
        // leaves 92. The checks below allow one pixel more, so a text of 93 passes and one of 94
        // fails.
        const QRect room = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
        QSize need;
        if (l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(text))) {
            QTextDocument doc;
            doc.setDefaultFont(l->font());
            doc.setDocumentMargin(0);
            doc.setHtml(text);
            // The width has to be set before the size is read, as it decides where lines break and
            // so how high the text gets.
            if (l->wordWrap())
                doc.setTextWidth(room.width());
            need = QSizeF(doc.idealWidth(), doc.size().height()).toSize();
        } else if (l->wordWrap()) {
            // The height of 100000 leaves the text free to grow downwards, so the result is what
            // it needs and not what it was given. The width can still come out too large when a
            // single word doesn't fit on a line.
            need = fm.boundingRect(QRect(0, 0, room.width(), 100000), Qt::TextWordWrap | int(l->alignment()), text).size();
        } else {
            need = fm.size(0, text);
        }
        EXPECT_LE(need.width(), room.width() + 1) << qPrintable(where) << ": text wider than its label";
        EXPECT_LE(need.height(), room.height() + 1) << qPrintable(where) << ": text higher than its label";
        return;
    }
    if (auto* e = qobject_cast<const QLineEdit*>(w)) {
        EXPECT_GE(e->contentsRect().height(), fm.height()) << qPrintable(where) << ": text cut off";
        // Typed text scrolls inside the field and may be longer than it. A placeholder has to fit
        // as a whole, with 8 pixels kept free: a contents width of 200 takes up to 192.
        if (e->text().isEmpty())
            EXPECT_LE(fm.horizontalAdvance(text), e->contentsRect().width() - 8)
                << qPrintable(where) << ": placeholder cut off";
        return;
    }
    if (auto* skin = w->findChild<ButtonSkinBase*>()) {
        // A skin draws the label in its own box, wrapped.
        skin->layoutPass();
        const QRect room = skin->labelDisplayRect().toRect();
        const QRect need = fm.boundingRect(QRect(0, 0, room.width(), 100000), Qt::AlignCenter | Qt::TextWordWrap, text);
        EXPECT_LE(need.width(), room.width()) << qPrintable(where) << ": text cut off";
        EXPECT_LE(need.height(), room.height()) << qPrintable(where) << ": text cut off";
        return;
    }
    // Reached by buttons without a skin of their own. The text is measured as a single line with 4
    // pixels to spare.
    EXPECT_LE(fm.horizontalAdvance(text) + 4, w->contentsRect().width()) << qPrintable(where) << ": text cut off";
    EXPECT_LE(fm.height(), w->contentsRect().height()) << qPrintable(where) << ": text cut off";
}

// Every row of a list whole: as high as its text and its text as wide as the list.
void checkRows(const QAbstractItemView* view, const QString& where)
{
    // Item views other than QListWidget pass without a look at their rows.
    auto* list = qobject_cast<const QListWidget*>(view);
    if (!list)
        return;
    const QFontMetrics fm = list->fontMetrics();
    for (int i = 0; i < list->count(); ++i) {
        const QRect row = list->visualItemRect(list->item(i));
        const QString text = list->item(i)->text();
        EXPECT_GE(row.height(), fm.height()) << qPrintable(where) << " row " << i << ": text cut off";
        EXPECT_LE(fm.horizontalAdvance(text), list->viewport()->width()) << qPrintable(where) << " row " << i
                                                                          << ": text cut off";
    }
}

void checkTextSize(const QWidget* w, const ScreenSize& size, const QString& where)
{
    if (textOf(w).isEmpty())
        return;
    // QFontInfo tells the size of the font really in use, which may differ from the one asked for.
    const int px = QFontInfo(w->font()).pixelSize();
    const QString cls = w->property("styleClass").toString();
    const int given = Tavrix::fontSizeFor(cls, size.dpi);
    // A known style class must be met exactly, larger is wrong too. Any other text only has to
    // reach the lower limit below.
    if (ui::Style::fontClasses().contains(cls) && given > 0) {
        EXPECT_EQ(px, given) << qPrintable(where) << ": not the size of its style class " << qPrintable(cls);
        return;
    }
    // Texts of no density class are at least the smallest size that the classes give body text
    // at this density; under 200 dpi the classes keep the sheet's sizes.
    const int least = size.dpi >= 200 ? Tavrix::fontSizeFor(QStringLiteral("headmsg"), size.dpi) : kDesktopMinimumPx;
    EXPECT_GE(px, least) << qPrintable(where) << ": text too small";
}

} // namespace

QString outputDir()
{
    // The macro must expand to a string literal, because it is joined with the folder name at
    // compile time.
    const QString dir = QStringLiteral(TAVRIX_TEST_OUTPUT_DIR "/screens");
    QDir().mkpath(dir);
    return dir;
}

int checkScreen(QWidget* window, const QString& screen, const ScreenSize& size, const CheckOptions& options)
{
    // Both parts go in with one arg() call, so a percent sign in the screen's name isn't taken for
    // a placeholder. Screen `login` at size `small` gives login_small.png.
    const QString file = outputDir() + QStringLiteral("/%1_%2.png").arg(screen, QLatin1String(size.name));
    // The picture is saved before the checks, so it is there to look at when they fail.
    EXPECT_TRUE(window->grab().save(file)) << qPrintable(file);
    SCOPED_TRACE(qPrintable(screen + QLatin1Char(' ') + QLatin1String(size.name)));

    // Over an open pop-up only the pop-ups count: the screen beneath is checked on its own.
    QList<QWidget*> roots;
    for (ui::PopUp* p : window->findChildren<ui::PopUp*>(Qt::FindDirectChildrenOnly))
        if (p->isVisibleTo(window) && p->isOpen()) // one fading out is on its way off
            roots.append(p);
    QList<QWidget*> controls;
    if (roots.isEmpty())
        collect(window, window, controls);
    // Controls of several open pop-ups share one list and are therefore checked against one
    // another too.
    for (QWidget* root : std::as_const(roots))
        collect(root, window, controls);

    QList<QRect> bars;
    QList<QRect> logos;
    for (ViewSkinBase* skin : window->findChildren<ViewSkinBase*>()) {
        if (!skin->isVisibleTo(window))
            continue;
        if (const QRect logo = drawnLogo(skin, window); !logo.isEmpty())
            logos.append(logo);
        // A skin may have no top or bottom bar, so null is skipped here. The bars in the options
        // are used without that test and must not be null.
        for (QWidget* bar : {skin->topBar(), skin->bottomBar()})
            if (bar && bar->isVisibleTo(window))
                bars.append(visiblePart(bar, window));
    }
    for (QWidget* bar : options.bars)
        if (bar->isVisibleTo(window))
            bars.append(visiblePart(bar, window));

    QList<QWidget*> checked;
    for (QWidget* w : std::as_const(controls)) {
        // Ignored controls never enter `checked`, so nothing is compared with them and they don't
        // count in the result.
        if (options.ignored.contains(w->objectName()))
            continue;
        const QString where = nameOf(w);
        const QRect box = inWindow(w, window);
        if (const QAbstractScrollArea* area = scrollAreaOf(w)) {
            // Out of sight in a scroll area is fine as long as the area can bring it into sight.
            if (visiblePart(w, window) != box)
                EXPECT_NE(area->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff) << qPrintable(where) << ": cut off";
        } else {
            EXPECT_TRUE(window->rect().contains(box)) << qPrintable(where) << ": outside the window";
            EXPECT_EQ(visiblePart(w, window), box) << qPrintable(where) << ": cut off by its group";
        }
        if (!inLayer(options, w))
            for (const QRect& logo : std::as_const(logos))
                EXPECT_FALSE(visiblePart(w, window).intersects(logo)) << qPrintable(where) << ": over the logo";
        // A control lies wholly in a bar or wholly outside. With a bar on rows 0 to 59 across the
        // window, rows 10 to 40 and 60 to 90 pass, while 50 to 80 fails.
        for (const QRect& bar : std::as_const(bars))
            EXPECT_TRUE(bar.contains(box) || !bar.intersects(box))
                << qPrintable(where) << ": runs into a bar (" << box.y() << ".." << box.bottom() << " against "
                << bar.y() << ".." << bar.bottom() << ")";
        if (auto* view = qobject_cast<QAbstractItemView*>(w))
            checkRows(view, where);
        else
            checkTextWhole(w, where);
        checkTextSize(w, size, where);
        // Comparing only with earlier controls looks at each pair once. Neighbours that merely
        // touch, such as columns 0 to 99 and 100 to 199, don't intersect.
        for (QWidget* other : std::as_const(checked)) {
            if (!box.intersects(inWindow(other, window)) || overlayAllowed(options, w, other))
                continue;
            ADD_FAILURE() << qPrintable(where) << " lies over " << qPrintable(nameOf(other));
        }
        checked.append(w);
    }
    // Controls that failed a check are counted as well; zero means that nothing was found to
    // check.
    return int(checked.size());
}

} // namespace screens
