#include "sjis.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <array>
#include <memory>
#include <optional>

namespace sjis {
namespace {

constexpr const char *codecName = "windows-31j";

struct Lookalike {
    char16_t from;
    char16_t to;
};

// Input methods and other programs often produce these Unicode forms; code page 932 holds
// the character on the right instead.
constexpr Lookalike lookalikes[] = {
    {u'\u301C', u'\uFF5E'}, // WAVE DASH -> FULLWIDTH TILDE
    {u'\u2016', u'\u2225'}, // DOUBLE VERTICAL LINE -> PARALLEL TO
    {u'\u2212', u'\uFF0D'}, // MINUS SIGN -> FULLWIDTH HYPHEN-MINUS
    {u'\u2014', u'\u2015'}, // EM DASH -> HORIZONTAL BAR
    {u'\u00A2', u'\uFFE0'}, // CENT SIGN -> FULLWIDTH CENT SIGN
    {u'\u00A3', u'\uFFE1'}, // POUND SIGN -> FULLWIDTH POUND SIGN
    {u'\u00AC', u'\uFFE2'}, // NOT SIGN -> FULLWIDTH NOT SIGN
    {u'\u00A6', u'\uFFE4'}, // BROKEN BAR -> FULLWIDTH BROKEN BAR
};

} // namespace

bool available()
{
    static const bool valid = QStringEncoder(codecName).isValid();
    return valid;
}

QString mapLookalikes(const QString &text)
{
    QString mapped = text;
    for (QChar &c : mapped) {
        for (const Lookalike &l : lookalikes) {
            if (c.unicode() == l.from) {
                c = QChar(l.to);
                break;
            }
        }
    }
    return mapped;
}

std::optional<QByteArray> encode(const QString &text)
{
    if (!available())
        return std::nullopt;
    // Like the decoder below, one encoder per thread: opening one costs more than encoding a
    // name, and a folder of sets has each name checked.
    thread_local std::optional<QStringEncoder> encoder;
    if (!encoder)
        encoder.emplace(codecName, QStringConverter::Flag::Stateless);
    QByteArray bytes = encoder->encode(mapLookalikes(text));
    if (encoder->hasError()) {
        encoder.reset();
        return std::nullopt;
    }
    return bytes;
}

bool canEncode(const QString &text)
{
    if (!available())
        return false;
    // Code page 932 has no shift states: a text can be encoded exactly when each of its
    // characters can. The answer for each character is kept, since a folder of sets has every
    // name checked and the names share most of their characters. Surrogates, which only come
    // in pairs, are left to the encoder.
    thread_local std::unique_ptr<std::array<signed char, 0x10000>> known; // 1 yes, -1 no
    if (!known)
        known = std::make_unique<std::array<signed char, 0x10000>>();
    for (const QChar c : text) {
        if (c.isSurrogate())
            return encode(text).has_value();
        signed char &answer = (*known)[c.unicode()];
        if (answer == 0)
            answer = encode(QString(c)).has_value() ? 1 : -1;
        if (answer < 0)
            return false;
    }
    return true;
}

std::optional<QString> decode(QByteArrayView bytes)
{
    if (!available())
        return std::nullopt;
    // Opening a converter costs more than decoding a field, and a file is read field by field,
    // so each thread keeps one. A stateless decode leaves it clean; only an error stays on it,
    // so after an error the next decode starts with a fresh one.
    thread_local std::optional<QStringDecoder> decoder;
    if (!decoder)
        decoder.emplace(codecName, QStringConverter::Flag::Stateless);
    QString text = decoder->decode(bytes);
    if (decoder->hasError()) {
        decoder.reset();
        return std::nullopt;
    }
    return text;
}

} // namespace sjis
