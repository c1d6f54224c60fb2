/*
 * Turns the outcome of a data file or class server operation into the Japanese text and window
 * title shown to the user, or into nothing when the outcome needs no words. The status is sorted
 * first by conditions that hold for many subjects, such as a missing folder or a server out of
 * reach, and only then by the subject that was being worked on. The helpers hold wording that
 * several subjects share. Nothing is stored between calls, so the answer depends only on the
 * arguments. Within a text, "\r" separates the lines.
 */
#include "data_messages.h"

#include "learner_list.h"

using namespace Qt::StringLiterals;

namespace {

const QString errorTitle = u"エラー"_s;
const QString resultsTitle = u"成績のファイル"_s;
const QString weakTitle = u"にがてな問題"_s;
// The beginning of longer messages: it ends without "\r", so whoever appends to it supplies the
// break.
const QString notConnected = u"クラスのフォルダーが見つかりません（ネットワークのドライブが"
                             u"つながっていないのかもしれません）。"_s;
const QString unreachable = u"クラスのサーバーにつながりません。"_s;
const QString keptForLater = u"成績は、このコンピュータにのこしておいて、あとで保存します。"_s;

// Told when the class server refused what this account asked of it.
Message notAllowedMessage(DataSubject subject)
{
    // Two refusals name the teacher's account as the way out, one for deleting and one for
    // changing. Any other subject gets the general sentence that this account cannot write to the
    // class server.
    switch (subject) {
    case DataSubject::ResultsClear:
    case DataSubject::LearnerList:
        return {u"先生のアカウントでないと消せません。"_s, errorTitle};
    case DataSubject::RecordEdit:
        return {u"先生のアカウントでないと変えられません。"_s, errorTitle};
    default:
        return {u"このアカウントでは、クラスのサーバーに書きこめません。"_s, errorTitle};
    }
}

// The words for a file that was left as it was because of what stands there: another copy
// using it, a link, or a file that cannot be read. Empty for every other outcome.
QString fileProblem(DataStatus status, const QString &fileName)
{
    // Callers use the empty answer as a test and then fall back on their own wording. Giving
    // another status a text here therefore also changes what the learner list, new learner files,
    // the problem folder setting and weak problems say for it.
    switch (status) {
    case DataStatus::Busy:
        // Adjacent literals are joined before arg is called, so "%1" may stand in any of the
        // pieces. One arg call per text also keeps a file name that itself contains "%1" from
        // being filled in a second time.
        return u"ほかのコンピュータが「%1」を使っているので、いまは書きこめません。\r"
               u"しばらくしてから、もういちどしてください。"_s.arg(fileName);
    case DataStatus::Refused:
        return u"「%1」は、ふつうのファイルではない（リンクなど）ので、読むことも"
               u"書くこともできません。\rこのファイルは、そのままにしてあります。"_s.arg(fileName);
    case DataStatus::Unreadable:
        return u"「%1」を読むことができません（読む許可がありません）。\r"
               u"ファイルは、そのままにしてあります。"_s.arg(fileName);
    case DataStatus::Short:
        return u"「%1」を、さいごまで読むことができませんでした（ほかのコンピュータが"
               u"書きかえたばかりか、ファイルがとちゅうで切れています）。\r"
               u"ファイルは、そのままにしてあります。"_s.arg(fileName);
    default:
        return QString();
    }
}

std::optional<Message> told(const QString &prompt, const QString &title)
{
    // No words means no message, which spares the caller an empty window.
    if (prompt.isEmpty())
        return std::nullopt;
    return Message{prompt, title};
}

// A run's record, and the name and grade given to a record, that could not be saved.
std::optional<Message> recordMessage(DataStatus status, const QString &fileName,
                                     const QString &learner, const QString &busy)
{
    // The busy text comes from the caller because the two situations differ: a finished run
    // reports that its result was not saved, while an edited record asks the user to press OK
    // again.
    switch (status) {
    case DataStatus::Damaged:
        // The one outcome here that asks for the old results to be cleared, since part of the file
        // was found unreadable as records.
        return Message{u"成績のファイルの一部が読めないので、成績を保存できません。\r"
                       u"今までの成績を消してね。"_s,
                       resultsTitle};
    case DataStatus::NoFile:
        return Message{u"この名前では成績を保存できません。\r「%1」"_s.arg(learner), resultsTitle};
    case DataStatus::Unstorable:
        return Message{u"成績に保存できない文字があるので、成績を保存できません。"_s, resultsTitle};
    case DataStatus::Failed:
        return Message{u"成績を保存できませんでした。\r「%1」に書きこめません。"_s.arg(fileName),
                       resultsTitle};
    case DataStatus::Busy:
        return Message{busy, resultsTitle};
    case DataStatus::Refused:
    case DataStatus::Unreadable:
    case DataStatus::Short:
        // Nothing is said about clearing: the records in the file may well be whole.
        return Message{fileProblem(status, fileName), resultsTitle};
    default:
        // A full file is told when the table is shown.
        return std::nullopt;
    }
}

// Why one learner's row of the class overview shows nothing: a line that fits in the row.
std::optional<Message> overviewReason(DataStatus status, const QString &fileName,
                                      const QString &learner)
{
    const auto reason = [](const QString &prompt) { return Message{prompt, u"クラスのようす"_s}; };
    switch (status) {
    // A learner without a file yet is no problem to report, so Missing is as silent as a
    // successful read.
    case DataStatus::Read:
    case DataStatus::Missing:
        return std::nullopt;
    case DataStatus::Damaged:
        return reason(u"「%1」の一部が読めません。"_s.arg(fileName));
    case DataStatus::Short:
        return reason(u"「%1」を、さいごまで読めません。"_s.arg(fileName));
    case DataStatus::Unreadable:
        return reason(u"「%1」を読む許可がありません。"_s.arg(fileName));
    case DataStatus::Refused:
        return reason(u"「%1」は、ふつうのファイルではありません。"_s.arg(fileName));
    case DataStatus::Busy:
        return reason(u"「%1」は、ほかのコンピュータが使っています。"_s.arg(fileName));
    case DataStatus::NotConnected:
        return reason(u"クラスのフォルダーが見つかりません。"_s);
    case DataStatus::NoFile:
        return reason(u"この名前のファイルはつくれません。「%1」"_s.arg(learner));
    // Also takes the server outcomes Unreachable and NotAllowed, because the overview is answered
    // before the general checks for them are made.
    default:
        return reason(u"「%1」を読めません。"_s.arg(fileName));
    }
}

} // namespace

std::optional<Message> dataMessage(DataSubject subject, DataStatus status, const QString &fileName,
                                   const QString &learner)
{
    // RunKept passes even with a stored status: its message is about a run held back on this
    // computer, and every path below gives that subject some message.
    if (wasStored(status) && subject != DataSubject::RunKept)
        return std::nullopt;
    // Must come before the checks for a missing folder and an unreachable server, whose texts of
    // several lines would not fit in a row.
    if (subject == DataSubject::ClassOverview)
        return overviewReason(status, fileName, learner);
    if (status == DataStatus::NotConnected) {
        // Selects the title only: these four subjects appear under the results file's title, the
        // others under the general error title.
        const bool results = subject == DataSubject::RunKept || subject == DataSubject::RunRecord ||
                             subject == DataSubject::RecordEdit ||
                             subject == DataSubject::ResultsClear;
        // Only a kept run may promise a later save. For the rest the user is told that nothing was
        // written, so the action has to be repeated.
        return Message{subject == DataSubject::RunKept
                           ? notConnected + u"\r成績は、このコンピュータにのこしておいて、"
                                            u"あとで保存します。"_s
                           : notConnected + u"\rなにも書きこんでいません。"_s,
                       results ? resultsTitle : errorTitle};
    }
    if (status == DataStatus::Unreachable) {
        // The table can still be filled from the last results read, so this text says that what is
        // on show may be old instead of speaking of a failed write.
        if (subject == DataSubject::ResultsShown)
            return Message{unreachable + u"\rさいごに読んだ成績を見せています。"_s, resultsTitle};
        return Message{
            unreachable + u'\r' +
                (subject == DataSubject::RunKept ? keptForLater : u"なにも書きこんでいません。"_s),
            subject == DataSubject::RunKept ? resultsTitle : errorTitle};
    }
    // Settled here for all remaining subjects, so the default branches further down never describe
    // a refused account as a file that cannot be written.
    if (status == DataStatus::NotAllowed)
        return notAllowedMessage(subject);
    switch (subject) {
    case DataSubject::StartSettings:
    case DataSubject::FontSetting:
    case DataSubject::ResultsShown:
        // A settings file that cannot be written is not told (the choice is kept for the
        // session), nor what a read found but a file others use or that is no plain file.
        if (status != DataStatus::Busy && status != DataStatus::Refused &&
            status != DataStatus::Unreadable)
            return std::nullopt;
        // Busy stays silent for the results table, as its shared text speaks of writing. Refused
        // and Unreadable are left, and both have a text.
        if (subject == DataSubject::ResultsShown)
            return status == DataStatus::Busy ? std::nullopt
                                              : told(fileProblem(status, fileName), resultsTitle);
        return told(fileProblem(status, fileName), errorTitle);
    case DataSubject::ProblemFolderSetting: {
        // The specific reason, when there is one, goes between the two fixed sentences. Busy gives
        // failure, reason, "location unchanged"; Failed has no reason text and gives just the
        // first and last.
        const QString problem = fileProblem(status, fileName);
        return Message{u"設定のファイルに書きこめませんでした。\r"_s +
                           (problem.isEmpty() ? QString() : problem + u'\r') +
                           u"保存場所は変わっていません。"_s,
                       errorTitle};
    }
    case DataSubject::LearnerList:
        // A list that stayed short under its lock was not changed, and that is told.
        if (wasRead(status) && status != DataStatus::Short)
            return std::nullopt;
        if (status == DataStatus::Damaged)
            return Message{
                u"学習者の一覧「%1」の一部が読めないので、学習者を加えることも"
                u"消すこともできません。\rファイルは、そのままにしてあります。"_s.arg(fileName),
                errorTitle};
        // The number comes from learnerListLimit, so the sentence follows the constant when the
        // limit changes.
        if (status == DataStatus::Full)
            return Message{u"学習者は %1人までなので、これより多くは加えられません。\r"
                           u"使わない学習者を消してから、加えてください。"_s.arg(learnerListLimit),
                           errorTitle};
        // Short arrives here and gets its own text from fileProblem; a status without one, such as
        // Failed, gets the general sentence.
        return Message{fileProblem(status, fileName).isEmpty()
                           ? u"学習者の一覧を書きこめませんでした。"_s
                           : fileProblem(status, fileName),
                       errorTitle};
    case DataSubject::NewLearnerResults:
        return Message{fileProblem(status, fileName).isEmpty()
                           ? u"学習者の記録のファイルを作れませんでした。"_s
                           : fileProblem(status, fileName),
                       errorTitle};
    case DataSubject::RunRecord:
        return recordMessage(status, fileName, learner,
                             u"ほかのコンピュータが成績のファイルを使っていたので、"
                             u"成績を保存できませんでした。"_s);
    case DataSubject::RunKept:
        // Short and Busy are worded apart from the rest because they do not claim that the file
        // cannot be written, only that the save has to wait.
        if (status == DataStatus::Short)
            return Message{fileProblem(status, fileName) +
                               u"\r成績は、このコンピュータにのこしておいて、あとで保存します。"_s,
                           resultsTitle};
        if (status == DataStatus::Busy)
            return Message{u"ほかのコンピュータが成績のファイルを使っているので、"
                           u"まだ保存できません。\r"
                           u"成績は、このコンピュータにのこしておいて、あとで保存します。"_s,
                           resultsTitle};
        return Message{
            u"成績を保存できませんでした。\r「%1」に書きこめません。\r"
            u"成績は、このコンピュータにのこしておいて、あとで保存します。"_s.arg(fileName),
            resultsTitle};
    case DataSubject::RecordEdit:
        return recordMessage(status, fileName, learner,
                             u"ほかのコンピュータが成績のファイルを使っているので、"
                             u"まだ保存できません。\rもういちど「OK」をおしてね。"_s);
    case DataSubject::ResultsClear:
        switch (status) {
        case DataStatus::Busy:
            return Message{u"ほかのコンピュータが成績のファイルを使っているので、"
                           u"いまは消せません。\rしばらくしてから、もういちどしてね。"_s,
                           resultsTitle};
        case DataStatus::Refused:
        case DataStatus::Unreadable:
            return Message{fileProblem(status, fileName), resultsTitle};
        // Borrows the sentence about an unusable name. The empty busy text is never shown, since
        // only NoFile is passed on from here.
        case DataStatus::NoFile:
            return recordMessage(status, fileName, learner, QString());
        // Damaged ends here too, and so avoids recordMessage's advice to clear the results, which
        // is the very thing that just failed.
        default:
            return Message{u"成績を消せませんでした。\r「%1」に書きこめません。"_s.arg(fileName),
                           resultsTitle};
        }
    case DataSubject::ClassOverview:
        break; // told above
    case DataSubject::WeakProblems:
        switch (status) {
        case DataStatus::NoFile:
            return Message{
                u"この名前では、にがてな問題をおぼえておけません。\r「%1」"_s.arg(learner),
                weakTitle};
        case DataStatus::Damaged:
            return Message{u"にがてな問題のファイル「%1」の一部が読めないので、"
                           u"にがてな問題をおぼえておけません。\r"
                           u"ファイルは、そのままにしてあります。"_s.arg(fileName),
                           weakTitle};
        case DataStatus::Unstorable:
            return Message{u"おぼえておけない文字があるので、にがてな問題をおぼえておけません。"_s,
                           weakTitle};
        default:
            // Busy, Refused, Unreadable and Short are explained by fileProblem; what is left, such
            // as Failed, is told as a file that cannot be written.
            if (!fileProblem(status, fileName).isEmpty())
                return Message{fileProblem(status, fileName), weakTitle};
            return Message{
                u"にがてな問題をおぼえておけませんでした。\r「%1」に書きこめません。"_s.arg(
                    fileName),
                weakTitle};
        }
    }
    // A subject added to the enum without a case above would end here and tell the user nothing.
    return std::nullopt;
}

Message folderNotWritableMessage(const QString &folder)
{
    return {u"まなぽんのフォルダに書きこむことができません。\r%1\r"
            u"このままでは、成績も、学習者も、設定の変更も保存されません。\r"
            u"このフォルダに書きこめるようにしてから使ってください。"_s.arg(folder),
            u"まなぽんのフォルダ"_s};
}

Message folderNotConnectedMessage(const QString &folder)
{
    // arg belongs to the second literal alone, so the folder's path is filled in before the two
    // parts are joined, and notConnected must not hold a "%1" of its own.
    return {notConnected +
                u"\r%1\rつながるまで、成績も、学習者も、設定の変更も保存されません。"_s.arg(folder),
            u"まなぽんのフォルダ"_s};
}
