#pragma once
// The steps the two editors of conf/ files (message models and command
// replies; flows) share: their file list, the emptying and rebuilding of
// their form, the checks and the end of a save, and the texts of their
// message line.

#include <string>

#include <QString>
#include <QStringList>

#include "config/config_catalogue.h"
#include "config/config_file.h"
#include "protocol/json_text.h"

class QGridLayout;
class QLabel;
class QListView;
class QModelIndex;
class QObject;
class QStringListModel;
class QWidget;

namespace Zuno {

// The message line of an editor, plain text (a name from a file shows as it
// is, never as markup): a failed save names its reason, so the
// message wraps rather than being cut; its first line has its room before
// there is a message, so that a message of one line takes none from the
// fields.
void setUpMessageLine(QLabel* message);

// A list model (a child of `owner`) shown by `view`, its first row made
// current: one row per entry, its name, a tab and its file name. A name is
// drawn cut past a few hundred characters, whole (as far as a screen holds)
// in the row's tool tip.
QStringListModel* fillEntryList(QListView* view, const QStringList& names, const QStringList& fileNames,
                                QObject* owner);
// The row of `index` when it is one of `count` entries, else -1.
int entryRow(const QModelIndex& index, int count);
// Takes every item out of the grid, deleting the widgets it held.
void clearGrid(QGridLayout* grid);

// While it lives, `fields` (the widget whose grid holds a dialog's form) is
// hidden; when it ends, it shows again with every field put into it since,
// all at once. A field shown on its own into a form on show lays the whole
// grid out again: a form emptied and built anew under this guard is laid
// out once, however many fields it has.
class FormRebuild {
public:
    explicit FormRebuild(QWidget* fields);
    ~FormRebuild();
    FormRebuild(const FormRebuild&) = delete;
    FormRebuild& operator=(const FormRebuild&) = delete;

private:
    QWidget* fields_;
    bool wasHidden_;
};

// The label texts: 读取配置"<cmd>"错误, 文件:<path> and so on, the name
// drawn cut as in the lists.
QString readErrorMessage(const QString& cmd, const QString& path);
QString readDoneMessage(const QString& cmd, const QString& path);
QString savedMessage(const QString& cmd, const QString& path);
QString saveFailedMessage(const QString& cmd, const QString& path, const QString& reason);

// Puts `text` into `message` before what it holds (`first`) or after it,
// the two joined by "; ".
void addMessage(QLabel* message, const QString& text, bool first);

// The label text of a file that could not be read, with the reason when
// there is one (a file that reads but is no such file has none).
QString readFailedMessage(const ProtocolDataModel& entry, const QString& reason);

// Whether a save may rewrite `entry`'s file from its text: `file`, as read
// for the save (readConfigText), whose text gave `read` to the editor's own
// reader (a model's or a flow's). False, with `message` naming the file and
// the reason, when the rewrite would lose what the file holds: it cannot be
// read or its JSON nests too deep (读取配置…错误), its bytes are not all
// UTF-8 (保存配置…失败: its text holds replacements), or the rewrite would
// lose what follows its JSON value or what a NUL byte cut off (保存配置…失败,
// ConfigText::rewriteLoss).
bool checkForSave(const ProtocolDataModel& entry, const ConfigText& file, const JsonRead& read, QLabel* message);

// After `entry` was activated and its form built from `file` (whose text
// gave `read`): says in `message` why the file could not be read as it is,
// when it could not (the reasons of checkForSave); that what follows its JSON
// value was ignored and the file will not be saved, before what `message`
// holds; leaves `message` alone otherwise.
void showReadProblem(const ProtocolDataModel& entry, const ConfigText& file, const JsonRead& read, QLabel* message);

// Says in `message`, before what it holds, that a folder an editor lists is
// missing: "文件夹不存在: conf" when conf/ itself is gone, else the first
// of `folders` (below the base folder, "conf/model" say) that is not there.
// Nothing when every folder is there, empty or not.
void showMissingFolder(QLabel* message, const QStringList& folders);

// The end of a save: `written` (when `rewritten`, else the file was no
// longer readable as such) replaces the entry's file, and `message` says how
// it went: "完成" only when the file holds the new text, else "失败" and why.
// True when there is a new text to hand on, even if it could not be
// written: the window still reloads its flow or sends the reply, and the
// message says the file was not saved. `saved`, when given, says whether
// the file now holds `written`.
bool finishSave(const ProtocolDataModel& entry, bool rewritten, const std::string& written, QLabel* message,
                bool* saved = nullptr);

} // namespace Zuno
