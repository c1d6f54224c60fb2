#pragma once

#include "message.h"
#include "shared_state.h"

#include <QString>
#include <QStringView>

#include <optional>

// The number a position or length box stands for: the whole number its text begins with,
// blanks skipped, 0 when it begins with no digit. Full-width digits (０ to ９) count as digits. A
// sign is taken so that a negative number loaded from a file and shown in a box is stored back
// unchanged; values beyond 16 bits are clamped.
qint16 boxNumber(QStringView text);

// The problem-number label as it reads at design time, before anything happened.
QString designProblemCaption();
// "第 n 問", the form shown while moving through the problems.
QString spacedProblemCaption(int number);
// "第n問", the form shown right after a set was loaded.
QString loadedProblemCaption(int number);
// "第10問", shown when "次の問題" is pressed on the tenth problem.
QString tenthProblemCaption();
// "全部で n 問です。" for a set whose last slot is mondai_saigo.
QString countLine(int mondai_saigo);

// The first reason why the set in slots 0 to 9 cannot be written so that it reads back as
// it is: a double quote (the file's strings have no escape) or a character that code page
// 932 cannot hold. Look-alikes the input methods produce do not count; they are written in
// their code page 932 form.
std::optional<Message> unsavableText(const SharedState &state);

// Why a set cannot be saved under the file chosen, or nothing: the set's name goes into every
// record of a drill over it, so a name the results file cannot hold (a double quote, or a
// character with no code page 932 form) would make the set one that can never be recorded.
std::optional<Message> unsavableFileName(const QString &path);
