#pragma once

#include <QString>
#include <QtGlobal>

#include <array>

// The state every window of one run shares. The names are the program's own vocabulary: the
// windows hand each other nothing else. Everything starts as zero, false or empty, but the
// order of asking, which starts as the arrays' own order.
struct SharedState {
    bool kaki_mode = false;    // true: writing drill, false: reading drill
    qint16 futosa = 0;         // pen-width choice 0..4 of the writing drill
    QString gakusyu_naiyou;    // "よむ," or "かく," plus the set's name
    bool oto_ari = false;      // sounds on (writing drill)
    bool kojin_kiroku = false; // results go to the chosen learner's own file
    QString siyousya;          // the chosen learner, empty when none
    qint16 mondai_saigo = 0;   // index of the last problem held
    qint16 seikai_su = 0;      // right answers of the current drill
    QString mondai_folder;     // problem folder, or "app_path" for the program folder
    QString font_name;         // display font of the drills
    bool font_bold = false;
    bool font_italic = false;
    bool seiseki_siyou = false; // the results-table feature is in use

    // Element k of the arrays together is problem k of the loaded set. Element 10 of
    // mondai_bun and kotae is never written and stays empty.
    std::array<QString, 11> mondai_bun;
    std::array<QString, 10> kanji_kotae;
    std::array<QString, 11> kotae;
    std::array<qint16, 10> iti{};
    std::array<qint16, 10> mojisu{};
    std::array<QString, 10> hyouji_bun;
    // Problem k earned its point in the drill that ended last: right at its first answer,
    // without the model to trace. The drills clear it when they open and set it as they score.
    std::array<bool, 10> seikai_mondai{};
    // The order the drill that ended last asked the problems in: its question n asked problem
    // mondai_jyun[n], and so the child answered them in this order. A weak drill repeats its
    // problems, and a repeated problem's answers count in this order. The drills set it when
    // they open.
    std::array<qint16, 10> mondai_jyun{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
};
