/*
 * Turns a settings report into English for the player, through two separate switches on its
 * problem. DescribeSaveReport pairs the text with a title and a manner of showing it, built by
 * Window for a farm restored or begun afresh and by Line for the troubles of a save.
 * DescribeStartFailure gives bare text for a game that cannot open its farm. Some problems, such
 * as a full disk, have a case in both, worded for the moment. Neither function changes the report
 * or keeps any state, and each case puts in only the report fields that its own sentence needs.
 */
#include "app/save_messages.h"

#include <fmt/format.h>

#include "engine/clock.h"

namespace {

using engine::SettingsProblem;

constexpr const char* kTitleRestored = "FARM RESTORED";
constexpr const char* kTitleAfresh = "A NEW FARM";
constexpr const char* kTitleNotSaved = "NOT SAVED!";
constexpr const char* kTryAgain = "The game tries again at the next save.";

// The pattern itself ends in "UTC", so the player does not take the hour for local time.
std::string CopyDate(double seconds) { return engine::FormatUtc(seconds, "%Y-%m-%d %H:%M UTC"); }

// The braces fill SaveMessage in the order of its fields: manner, title, text. Title and text are
// both strings, so swapping those two fields in the struct would still compile and show them the
// wrong way round.
SaveMessage Window(const char* title, std::string text) { return {SaveMessageManner::Window, title, std::move(text)}; }

// The text must be whole sentences with their full stop, since kTryAgain follows after one space:
// "The disk is full: ... on it. The game tries again at the next save."
SaveMessage Line(std::string text) {
    return {SaveMessageManner::MessageLine, kTitleNotSaved, fmt::format("{} {}", text, kTryAgain)};
}

}  // namespace

// The switch has no default, so a compiler that warns of unhandled enumerators can point out a
// newly added problem. Keep it so, or a new problem would go untold without notice.
SaveMessage DescribeSaveReport(const engine::SettingsReport& report) {
    switch (report.problem) {
        case SettingsProblem::MissingRestored:
            return Window(kTitleRestored, fmt::format("Your save file was missing, so your farm came back from its "
                                                      "last good copy of {}. Play on: it saves as usual.",
                                                      CopyDate(report.copyTime)));
        // Two report fields go in here, in this order: the time of the copy that was used, then
        // the name under which the damaged file was kept.
        case SettingsProblem::DamagedRestored:
            return Window(kTitleRestored,
                          fmt::format("Your save file was damaged, so your farm came back from its last good copy of "
                                      "{}. The damaged file was kept as {}. Play on: the farm saves as usual.",
                                      CopyDate(report.copyTime), report.damagedFile));
        // No copy was found, so there is no copy date to tell, only the name of the kept file.
        case SettingsProblem::DamagedAfresh:
            return Window(kTitleAfresh, fmt::format("Your save file was damaged and no good copy was found, so a new "
                                                    "farm begins. The damaged file was kept as {}: keep it, "
                                                    "and your old farm may yet be mended.",
                                                    report.damagedFile));
        // Here the save file is gone and the copy is the unreadable one, so the name comes from
        // damagedCopy and not from damagedFile.
        case SettingsProblem::MissingAfresh:
            return Window(kTitleAfresh, fmt::format("Your save file was missing and its copy could not be read, so a "
                                                    "new farm begins. The copy was kept as {}.",
                                                    report.damagedCopy));
        case SettingsProblem::DiskFull:
            return Line("The disk is full: your farm could not be saved. Free some space on it.");
        case SettingsProblem::FileReadOnly:
            return Line("Your save file is read-only: your farm could not be saved. Make it writable again.");
        case SettingsProblem::FolderReadOnly:
            return Line(
                fmt::format("The save folder {} is read-only: your farm could not be saved. Make it "
                            "writable again.",
                            report.folder));
        case SettingsProblem::DiskReadOnly:
            return Line(fmt::format("The disk of the save folder {} is read-only: your farm could not be saved.",
                                    report.folder));
        // The detail of the report stands in brackets as it came, for refusals that have no
        // sentence of their own.
        case SettingsProblem::DiskRefused:
            return Line(fmt::format("The disk refused to save your farm ({}).", report.detail));
        case SettingsProblem::CopyNotRefreshed:
            return Line("Your farm is saved, but its spare copy could not be refreshed.");
        // These five give no save message. All but None are worded by DescribeStartFailure, in a
        // case of their own or in a shared one.
        case SettingsProblem::None:
        case SettingsProblem::SecondInstance:
        case SettingsProblem::FolderUnusable:
        case SettingsProblem::FileUnreadable:
        case SettingsProblem::CannotCreate:
            break;
    }
    // A default SaveMessage has the manner None and empty strings, so the caller must look at the
    // manner before showing anything.
    return {};
}

// Only the unreadable save file is named by `file`; the other texts name the folder from the
// report.
std::string DescribeStartFailure(const engine::SettingsReport& report, const std::string& file) {
    switch (report.problem) {
        case SettingsProblem::SecondInstance:
            return fmt::format(
                "Moldacre is already running with the save folder {}. Play on in that window, or "
                "close it and start the game again.",
                report.folder);
        case SettingsProblem::FolderUnusable:
            return fmt::format(
                "The save folder {} cannot be used ({}). Give your user the right to read and write "
                "it, or choose another with --data-dir.",
                report.folder, report.detail);
        case SettingsProblem::FileUnreadable:
            return fmt::format(
                "Your save file {} cannot be read: its permissions forbid it. Give your user the "
                "right to read and write it, then start the game again.",
                file);
        case SettingsProblem::DiskFull:
            return fmt::format(
                "The disk of the save folder {} is full, so your farm cannot be opened. Free some "
                "space on it, then start the game again.",
                report.folder);
        case SettingsProblem::DiskReadOnly:
            return fmt::format(
                "The disk of the save folder {} is read-only, so your farm cannot be opened. Make it "
                "writable, or choose another folder with --data-dir.",
                report.folder);
        // One text serves all three problems, so it names both the folder and the save file as
        // what may be read-only.
        case SettingsProblem::FolderReadOnly:
        case SettingsProblem::FileReadOnly:
        case SettingsProblem::CannotCreate:
            return fmt::format(
                "Your farm cannot be opened in {}: the folder or the save file is read-only. Make "
                "them writable, or choose another folder with --data-dir.",
                report.folder);
        // Takes every problem without a case above, so the player is told something even for one
        // added later. The detail is then the only part that tells such problems apart.
        default:
            return fmt::format("Your farm cannot be opened in {} ({}). Choose another folder with --data-dir.",
                               report.folder, report.detail);
    }
}
