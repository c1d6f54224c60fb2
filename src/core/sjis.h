#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

// The one Shift_JIS (code page 932) codec of the program. Every data file goes through it.
namespace sjis {

// True when the platform offers the code page 932 codec at all.
bool available();

// Replaces the Unicode look-alikes that input methods produce (WAVE DASH, MINUS SIGN, ...)
// by the characters that code page 932 can hold.
QString mapLookalikes(const QString &text);

// True when every character of text (after mapLookalikes) has a code page 932 form.
bool canEncode(const QString &text);

// Encodes text after mapLookalikes; nullopt when a character has no code page 932 form.
std::optional<QByteArray> encode(const QString &text);

// Decodes bytes; nullopt when they are not valid code page 932 (including a cut-off
// two-byte character at the end).
std::optional<QString> decode(QByteArrayView bytes);

} // namespace sjis
