#include "fonts.h"

#include "shared_state.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QMenu>
#include <QRawFont>
#include <QStringList>
#include <QWidget>

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

struct DesignFamily {
    const QString &name;
    QStringList installed; // the school fonts that stand for it, the first preferred
    QString proportional;  // the design family of the same shapes with proportional kana
};

const QList<DesignFamily> &designFamilies()
{
    static const QList<DesignFamily> families{
        {msGothic, {u"BIZ UDGothic"_s, u"IPAGothic"_s}, msPGothic},
        {msPGothic, {u"BIZ UDPGothic"_s, u"IPAPGothic"_s}, msPGothic},
        {msMincho, {u"BIZ UDMincho"_s, u"IPAMincho"_s}, msPMincho},
        {msPMincho, {u"BIZ UDPMincho"_s, u"IPAPMincho"_s}, msPMincho},
    };
    return families;
}

// What the installed fonts tell of one family name. Under a Japanese locale the font database
// names a Japanese font by its Japanese name ("BIZ UDゴシック") and knows the English one
// ("BIZ UDGothic") only as an alias that its lists and styles do not follow; fontconfig gives
// every name of every face with its language, so a family is found by any of its names under
// every locale.
struct FamilyFacts {
    bool installed = false;
    // The family's English name, the same under every locale.
    QString lasting;
    // Every name of the faces that have the name asked for, most common first.
    QStringList names;
    // One of those faces is bold (semibold or heavier).
    bool boldFace = false;
};

bool isEnglish(const QString &language)
{
    return language == u"en"_s || language.startsWith(u"en-"_s);
}

// The names in order of how many of the faces have them; of equals, the first seen first.
QStringList byCount(const QStringList &seen)
{
    QStringList names;
    QHash<QString, int> counts;
    for (const QString &name : seen) {
        if (counts[name]++ == 0)
            names.append(name);
    }
    std::stable_sort(names.begin(), names.end(), [&counts](const QString &a, const QString &b) {
        return counts.value(a) > counts.value(b);
    });
    return names;
}

FamilyFacts lookUpFamily(const QString &family)
{
    FamilyFacts facts;
    facts.lasting = family;
    // Listing, unlike matching, leaves out the system's substitutions: only fonts that carry
    // the name themselves are found, and fast.
    const std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(FcPatternCreate(),
                                                                          &FcPatternDestroy);
    const std::unique_ptr<FcObjectSet, decltype(&FcObjectSetDestroy)> objects(
        FcObjectSetBuild(FC_FAMILY, FC_FAMILYLANG, FC_WEIGHT, nullptr), &FcObjectSetDestroy);
    if (!pattern || !objects)
        return facts;
    const QByteArray name = family.toUtf8();
    FcPatternAddString(pattern.get(), FC_FAMILY,
                       reinterpret_cast<const FcChar8 *>(name.constData()));
    const std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)> faces(
        FcFontList(nullptr, pattern.get(), objects.get()), &FcFontSetDestroy);
    if (!faces)
        return facts;
    QStringList names;
    QStringList english;
    QString ownSpelling; // the family's own English spelling of the name asked for
    for (int i = 0; i < faces->nfont; ++i) {
        const FcPattern *face = faces->fonts[i];
        QStringList faceNames;
        QStringList faceEnglish;
        FcChar8 *value = nullptr;
        for (int k = 0; FcPatternGetString(face, FC_FAMILY, k, &value) == FcResultMatch; ++k) {
            const QString faceName = QString::fromUtf8(reinterpret_cast<const char *>(value));
            FcChar8 *language = nullptr;
            const bool inEnglish =
                FcPatternGetString(face, FC_FAMILYLANG, k, &language) == FcResultMatch &&
                isEnglish(QString::fromLatin1(reinterpret_cast<const char *>(language)));
            faceNames.append(faceName);
            if (inEnglish) {
                faceEnglish.append(faceName);
                if (faceName.compare(family, Qt::CaseInsensitive) == 0)
                    ownSpelling = faceName;
            }
        }
        if (!faceNames.contains(family, Qt::CaseInsensitive))
            continue;
        facts.installed = true;
        names += faceNames;
        english += faceEnglish;
        int weight = 0;
        if (FcPatternGetInteger(face, FC_WEIGHT, 0, &weight) == FcResultMatch &&
            weight >= FC_WEIGHT_DEMIBOLD)
            facts.boldFace = true;
    }
    if (!facts.installed)
        return facts;
    facts.names = byCount(names);
    // A name that is English already is kept, so that a family of the faces of one weight
    // ("Klee One SemiBold") stays that family. Of a font that has no English name, the first
    // of its names in the order of the characters, which no locale changes.
    if (!ownSpelling.isEmpty()) {
        facts.lasting = ownSpelling;
    } else if (!english.isEmpty()) {
        facts.lasting = byCount(english).constFirst();
    } else {
        QStringList sorted = facts.names;
        sorted.sort();
        facts.lasting = sorted.constFirst();
    }
    return facts;
}

// Each name is looked up once: the windows ask for the same few families again and again.
FamilyFacts familyFacts(const QString &family)
{
    static QHash<QString, FamilyFacts> known;
    const QString key = family.toCaseFolded();
    auto found = known.constFind(key);
    if (found == known.constEnd())
        found = known.insert(key, lookUpFamily(family));
    return *found;
}

bool isInstalled(const QString &family)
{
    return familyFacts(family).installed;
}

bool hasBoldFace(const QString &family)
{
    return familyFacts(family).boldFace;
}

// The family a bold design font is drawn in. The font engine makes up a bold face for a font
// that has none, but never for one whose every glyph has the same advance, such as
// BIZ UDMincho; its proportional sibling has the same kanji and is made bold.
QString boldFamily(const QString &family)
{
    const QString installed = installedFamily(family);
    if (hasBoldFace(installed))
        return installed;
    for (const DesignFamily &design : designFamilies()) {
        if (design.name == family)
            return installedFamily(design.proportional);
    }
    return installed;
}

} // namespace

std::thread readFontConfigurationAside()
{
    return std::thread([] { FcInit(); });
}

void installFontSubstitutions()
{
    for (const DesignFamily &family : designFamilies())
        QFont::insertSubstitutions(family.name, family.installed);
}

QString installedFamily(const QString &family)
{
    // Asked for by a design name that no installed font has, the font database searches its
    // substitutes and every look-alike for each size and weight before the first glyph is
    // drawn; the installed face named at once is found at once.
    static QHash<QString, QString> resolved;
    const auto known = resolved.constFind(family);
    if (known != resolved.constEnd())
        return *known;
    QString chosen = family;
    for (const DesignFamily &design : designFamilies()) {
        if (design.name != family)
            continue;
        for (const QString &installed : design.installed) {
            if (isInstalled(installed)) {
                chosen = installed;
                break;
            }
        }
    }
    resolved.insert(family, chosen);
    return chosen;
}

QString lastingFamily(const QString &family)
{
    return familyFacts(family).lasting;
}

QString listedFamily(const QString &family)
{
    const QStringList listed = QFontDatabase::families();
    const auto listedAs = [&listed](const QString &name) {
        for (const QString &entry : listed) {
            // A family that several foundries make is listed as "Family [Foundry]".
            const qsizetype foundry = entry.indexOf(u" ["_s);
            if ((foundry < 0 ? entry : entry.left(foundry)).compare(name, Qt::CaseInsensitive) == 0)
                return entry;
        }
        return QString();
    };
    if (const QString entry = listedAs(family); !entry.isEmpty())
        return entry;
    for (const QString &name : familyFacts(family).names) {
        if (const QString entry = listedAs(name); !entry.isEmpty())
            return entry;
    }
    return family;
}

QFont designFont(const QString &family, double pointSize, bool bold)
{
    QFont font(bold ? boldFamily(family) : installedFamily(family));
    if (pointSize > 0)
        setPointSize(font, pointSize);
    font.setBold(bold);
    return font;
}

QFont gothicFont(double pointSize, bool bold)
{
    return designFont(msGothic, pointSize, bold);
}

QFont pGothicFont(double pointSize, bool bold)
{
    return designFont(msPGothic, pointSize, bold);
}

QFont minchoFont(double pointSize, bool bold)
{
    return designFont(msMincho, pointSize, bold);
}

QFont pMinchoFont(double pointSize, bool bold)
{
    return designFont(msPMincho, pointSize, bold);
}

void setPointSize(QFont &font, double points)
{
    font.setPointSizeF(points);
    // Hinting bends outlines to the pixel grid, which keeps small text crisp; at the sizes a
    // child reads on the drills' screens it changes nothing that shows, and fitting every
    // glyph of a large kanji to the grid costs the first frame more than anything else.
    font.setHintingPreference(points >= unhintedPointSize ? QFont::PreferNoHinting
                                                          : QFont::PreferDefaultHinting);
}

void setPointSize(QWidget *widget, double points)
{
    QFont font = widget->font();
    setPointSize(font, points);
    widget->setFont(font);
}

QFont applicationFont()
{
    return pGothicFont(12);
}

double menuPointSize(int screenHeight)
{
    return 12.0 * qMax(screenHeight, 600) / 600.0;
}

void setMenuFont(QWidget *menuBar, double points)
{
    QFont font = applicationFont();
    setPointSize(font, points);
    menuBar->setFont(font);
    // Menus open as windows of their own, which do not take their parent's font.
    for (QMenu *menu : menuBar->findChildren<QMenu *>())
        menu->setFont(font);
}

double fittingPointSize(QFont font, const QString &text, double designPoints, double room,
                        const QPaintDevice *device)
{
    // What the text covers from the label's left edge: its advance, or its ink where a glyph
    // (a slanted one) reaches beyond the advance.
    const auto needs = [&](double points) {
        setPointSize(font, points);
        const QFontMetricsF metrics(font, device);
        return std::max(metrics.horizontalAdvance(text), metrics.tightBoundingRect(text).right());
    };
    if (room <= 0 || needs(designPoints) <= room)
        return designPoints;
    // Widths grow with the size almost in proportion, so the proportional size fits or nearly
    // does; halving the gap between a size that fits and one that does not then takes the
    // largest size that fits, to well under a tenth of a per cent.
    double tooLarge = designPoints;
    double fits = designPoints * room / needs(designPoints);
    // Text this long is read at no size (a damaged or hostile problem set); measuring all of it
    // again and again would only hold the window up.
    constexpr double unreadablePoints = 4.0;
    if (fits < unreadablePoints)
        return fits;
    for (int step = 0; needs(fits) > room && step < 32; ++step) {
        tooLarge = fits;
        fits *= 0.98;
    }
    for (int step = 0; step < 12; ++step) {
        const double middle = (fits + tooLarge) / 2;
        (needs(middle) <= room ? fits : tooLarge) = middle;
    }
    return fits;
}

QFont strokeOrderFont(double pointSize)
{
    QFont font(strokeOrderFamily);
    setPointSize(font, pointSize);
    return font;
}

std::function<bool(char32_t)> ownGlyphs(const QString &family)
{
    if (!isInstalled(family))
        return {};
    // The raw font is the family's own face: a character it lacks is not looked up elsewhere.
    QFont font(family);
    font.setStyleStrategy(QFont::NoFontMerging);
    const QRawFont raw = QRawFont::fromFont(font);
    if (!raw.isValid() || raw.familyName() != family)
        return {};
    return [raw](char32_t c) { return raw.supportsCharacter(uint(c)); };
}

QFont withDisplayFont(QFont font, const SharedState &state)
{
    font.setFamily(lastingFamily(state.font_name));
    font.setBold(state.font_bold);
    font.setItalic(state.font_italic);
    return font;
}
