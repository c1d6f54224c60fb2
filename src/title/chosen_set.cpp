#include "chosen_set.h"

#include "problem_set_file.h"
#include "shared_state.h"

#include <QDir>

using namespace Qt::StringLiterals;

QString learnedContent(bool kaki_mode, const QString &fileName)
{
    // The list offers "*.ka5" in any letter case, so the extension is cut by its length.
    return (kaki_mode ? u"かく,"_s : u"よむ,"_s) + fileName.left(fileName.size() - 4);
}

std::optional<Message> loadChosenSet(SharedState &state, const QString &folder,
                                     const QString &fileName)
{
    if (!mondai_yomikomi(state, QDir(folder).filePath(fileName), state.kaki_mode))
        return unreadableProblemSetMessage();
    state.gakusyu_naiyou = learnedContent(state.kaki_mode, fileName);
    return std::nullopt;
}
