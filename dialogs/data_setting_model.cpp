/*
 * Builds a widget-free description of a model file's editing form, and turns the editors' texts
 * back into a rewritten file. readModelView passes each element of "components" to readComponent.
 * readComponent checks the element's key types, picks an EditorKind, fills that kind's start
 * state, then compares shownValue with the file's text to set keepsFileValue. The kept-field
 * helpers turn those flags into labels, a message and tips. saveEditorValues collects editor texts
 * by component index and hands them to rewriteModelValues. The remaining functions convert dates
 * to and from 32-bit seconds, parse leading numbers, build check masks and convert the popup
 * values to and from text.
 */
#include "dialogs/data_setting_model.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <set>

#include <QStringList>

#include <picojson.h>

#include "config/model_file.h"
#include "protocol/date_time_text.h"
#include "protocol/message.h"
#include "protocol/model_labels.h"
#include "widgets/drawn_name.h"

namespace Zuno {

// Only these six exact texts match, with case and spelling as written; any other text gives None,
// which readComponent shows with no kind-specific state.
EditorKind editorKindOf(const std::string& component) {
    static const std::map<std::string, EditorKind> kinds = {
        {"numberEdit", EditorKind::Number},       {"textEdit", EditorKind::Text},
        {"comoboxList", EditorKind::ComboList},   {"checkComboBox", EditorKind::CheckCombo},
        {"dateTimeEdit", EditorKind::DateTime},   {"actionEdit", EditorKind::Action}};
    const auto it = kinds.find(component);
    return it == kinds.end() ? EditorKind::None : it->second;
}

// None, and any kind not listed, yields an empty QString.
QString editorSuffix(EditorKind kind) {
    switch (kind) {
    case EditorKind::Number: return "_qsp";
    case EditorKind::Text: return "_edt";
    case EditorKind::ComboList: return "_scb";
    case EditorKind::CheckCombo: return "_ccb";
    case EditorKind::DateTime: return "_dte";
    case EditorKind::Action: return "_ace";
    case EditorKind::None: break;
    }
    return QString();
}

// Labels are compared exactly, so any label other than the three named ones falls through to
// DirectionAndStat.
PopupKind popupKindOf(const QString& label) {
    if (label == QString::fromUtf8(modelLabel::kTerminalInfo))
        return PopupKind::TerminalContent;
    if (label == QString::fromUtf8(modelLabel::kAlarmLanguage))
        return PopupKind::AlertAndLang;
    if (label == QString::fromUtf8(modelLabel::kTransferModule))
        return PopupKind::None;
    return PopupKind::DirectionAndStat;
}

namespace {

using Object = picojson::object;

// The text of `key` when it is one.
bool textMember(const Object& obj, const char* key, QString& out) {
    // Only a Typed result counts; an absent or ill-typed member leaves `out` as it was.
    std::string text;
    if (heldMember(obj, key, text) != Held::Typed)
        return false;
    out = QString::fromStdString(text);
    return true;
}

// A JSON number's value cut toward zero and held within 64 bits.
qlonglong integerOf(const ModelValue& v) {
    if (v.type == ValueType::Integer)
        return v.integer;
    // Truncation toward zero: 3.9 gives 3 and -2.7 gives -2. The bounds are tested on the double
    // because 9223372036854775807.0 rounds to 2^63, and casting any double at or past that is
    // undefined, so 1e20 clamps to the maximum instead.
    const double d = std::trunc(v.real);
    if (d >= 9223372036854775807.0)
        return std::numeric_limits<qlonglong>::max();
    if (d <= -9223372036854775808.0)
        return std::numeric_limits<qlonglong>::min();
    return static_cast<qlonglong>(d);
}

// Keeps the low 32 bits read as signed: 4294967301 gives 5 and 4294967295 gives -1.
int low32(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); }

template <class Map>
std::vector<ChoiceItem> tableItems(const Map& table) {
    // Rows keep the map's iteration order; each row's name becomes the key and its numeric key the
    // val.
    std::vector<ChoiceItem> items;
    for (const auto& row : table)
        items.push_back({QString::fromStdString(row.second), static_cast<int>(row.first)});
    return items;
}

// The items of a "dataSource", and whether it is an inner list; an absent
// or ill-typed source gives no items.
std::vector<ChoiceItem> sourceItems(const ModelComponent& component, const QString& label, bool& inner) {
    // Cleared first so an absent source also reports a non-inner list.
    inner = false;
    if (!component.dataSource)
        return {};
    inner = component.dataSource->inner;
    // Inner lists take their items from the file; other lists pick a built-in table by label, and
    // any other label gives an empty list.
    if (inner) {
        std::vector<ChoiceItem> items;
        for (const ModelChoice& item : component.dataSource->items)
            items.push_back({QString::fromStdString(item.key), low32(item.val)});
        return items;
    }
    if (label == QString::fromUtf8(modelLabel::kDeviceType))
        return tableItems(ZunoMSG::deviceTypeNameMap());
    if (label == QString::fromUtf8(modelLabel::kAlarmType))
        return tableItems(ZunoMSG::alarmNameMap());
    return {};
}

void readNumber(const ModelComponent& component, const Object& c, ComponentView& view) {
    const ModelValue& value = component.value;
    if (value.type == ValueType::Text)
        view.number = QString::fromStdString(value.text).toLongLong(); // 0 when it is no number
    else if (value.isNumber())
        view.number = integerOf(value);
    view.hasSuffix = textMember(c, "placeholder", view.suffix);
    // An absent "max" leaves hasMax false and max 0; a present one keeps only its low 32 bits.
    int64_t max = 0;
    view.hasMax = heldMember(c, "max", max) == Held::Typed;
    view.max = low32(max);
}

void readText(const ModelComponent& component, const Object& c, ComponentView& view) {
    const ModelValue& value = component.value;
    // An absent value leaves the text empty. A real keeps 6 significant digits, so 3.14159265
    // shows "3.14159"; fileValue is set only for text values, so this rounding never marks the
    // field as kept.
    if (value.type == ValueType::Text)
        view.text = QString::fromStdString(value.text);
    else if (value.type == ValueType::Integer)
        view.text = QString::number(value.integer);
    else if (value.type == ValueType::Real)
        view.text = QString::number(value.real, 'g', 6);
    view.hasPlaceholder = textMember(c, "placeholder", view.placeholder);
    view.hasMask = textMember(c, "mask", view.mask);
    // Without a typed "maxLength" the default of 32 stays; a limit of 100000 is clamped to
    // kNoLengthLimit, 32767.
    int64_t limit = 0;
    if (heldMember(c, "maxLength", limit) == Held::Typed)
        // 0 or -1 would empty the field; it means no limit.
        view.maxLength = limit < 1 ? kNoLengthLimit : static_cast<int>(std::min<int64_t>(limit, kNoLengthLimit));
}

QString keysJoined(const std::vector<ChoiceItem>& items, const std::function<bool(const ChoiceItem&)>& take) {
    QStringList keys;
    for (const ChoiceItem& item : items)
        if (take(item))
            keys << item.key;
    // No taken item gives an empty string.
    return keys.join(", ");
}

// Whether a shown component breaks the types its kind reads.
bool kindIllTyped(const ModelComponent& c, EditorKind kind) {
    // Number and Text accept an absent, text or numeric value. The list kinds are ill-typed
    // without a dataSource whatever their value; with one, like DateTime and Action, they accept
    // only absent or text. None is never ill-typed.
    const ValueType value = c.value.type;
    switch (kind) {
    case EditorKind::Number:
    case EditorKind::Text:
        return value != ValueType::Absent && value != ValueType::Text && !c.value.isNumber();
    case EditorKind::ComboList:
    case EditorKind::CheckCombo:
        if (!c.dataSource)
            return true;
        [[fallthrough]];
    case EditorKind::DateTime:
    case EditorKind::Action:
        return value != ValueType::Absent && value != ValueType::Text;
    case EditorKind::None: break;
    }
    return false;
}

// The value text the editor of `view` shows, as a save of it writes it.
QString shownValue(const ComponentView& view, const TextFieldValue& textField) {
    // Recreates what saving the untouched editor would write, so readComponent can tell which
    // fields cannot round-trip the file's text.
    switch (view.kind) {
    case EditorKind::Text: return textField ? textField(view) : view.text.left(view.maxLength);
    case EditorKind::Action: return view.text.left(kActionMaxLength);
    case EditorKind::ComboList:
        // An empty list gives an empty text. A value "9" whose code is not in the list leaves
        // current at 0, so the first item's code is shown, which differs and keeps the file's
        // value.
        return view.current < 0 ? QString() : QString::number(view.items[static_cast<size_t>(view.current)].val);
    case EditorKind::CheckCombo: {
        // Bits with no item are dropped: value "5" (bits 0 and 2) with items of val 0 and 1
        // rebuilds mask 1, so "1" differs from "5" and the file's value is kept.
        std::vector<std::pair<int, bool>> ticked;
        for (const ChoiceItem& item : view.items)
            ticked.emplace_back(item.val, item.val >= 0 && item.val <= 7 && (view.checkMask >> item.val & 1));
        return QString::number(checkMaskOf(ticked));
    }
    case EditorKind::DateTime: return dateTimeText(dateTimeOfSeconds(view.seconds));
    case EditorKind::Number: // saved as shown
    case EditorKind::None: break;
    }
    // Number and None return the file's own text, so they never set keepsFileValue.
    return view.fileValue;
}

ComponentView readComponent(const ModelComponent& c, const Object* members, const QDateTime& now,
                            const TextFieldValue& textField, bool& illTyped) {
    ComponentView view;
    // An element that is no object gives an unshown view and marks the model faulty.
    if (!c.object) {
        illTyped = true;
        return view;
    }
    // Ill-typed keys flag the model; merely absent keys only hide the element, which the next test
    // does for both.
    if (c.label == Held::IllTyped || c.component == Held::IllTyped || c.readOnly == Held::IllTyped)
        illTyped = true;
    if (c.label != Held::Typed || c.component != Held::Typed || c.readOnly != Held::Typed)
        return view;
    view.shown = true;
    view.label = QString::fromStdString(c.labelText);
    view.kind = editorKindOf(c.componentText);
    view.readOnly = c.readOnlyFlag;
    if (kindIllTyped(c, view.kind))
        illTyped = true;
    // Lists, masks, dates and fileValue read the value only when it is text; numbers reach the
    // Number and Text readers through component.value.
    const bool valueIsText = c.value.type == ValueType::Text;
    const QString value = valueIsText ? QString::fromStdString(c.value.text) : QString();

    switch (view.kind) {
    case EditorKind::Number: readNumber(c, *members, view); break;
    case EditorKind::Text: readText(c, *members, view); break;
    case EditorKind::ComboList:
        view.items = sourceItems(c, view.label, view.innerList);
        // Starts on the first item, then moves to the matching code; the loop does not stop, so
        // with duplicate codes the last match wins.
        view.current = view.items.empty() ? -1 : 0;
        for (size_t i = 0; valueIsText && i < view.items.size(); ++i)
            if (QString::number(view.items[i].val) == value)
                view.current = static_cast<int>(i);
        break;
    case EditorKind::CheckCombo:
        view.items = sourceItems(c, view.label, view.innerList);
        // An outer check list keeps its items but gets no mask and no key texts.
        if (!view.innerList)
            break;
        // Keeps the low 8 bits of the leading number: "261 extra" gives 261 & 0xFF, which is 5.
        view.checkMask = static_cast<int>(leadingNumber(value) & 0xFF);
        view.allCheckedText = keysJoined(view.items, [](const ChoiceItem&) { return true; });
        view.checkedText = keysJoined(view.items, [&view](const ChoiceItem& item) {
            return item.val >= 0 && item.val <= 7 && (view.checkMask >> item.val & 1);
        });
        break;
    case EditorKind::DateTime:
        // A non-text value gets the out-of-range marker; an empty text stands for `now`.
        view.seconds = valueIsText ? dateTimeSeconds(value, now) : 0xFFFFFFFFu;
        break;
    case EditorKind::Action: view.text = value; break;
    case EditorKind::None: break;
    }
    // Only text values are compared, so a numeric or absent value is always saved as shown.
    if (valueIsText) {
        view.fileValue = value;
        view.keepsFileValue = shownValue(view, textField) != value;
    }
    return view;
}

} // namespace

ModelView readModelView(const ModelDocument& model, const QDateTime& now, const TextFieldValue& textField) {
    ModelView view;
    // No object, or "components" of another type, leaves the Broken default.
    if (!model.object || model.list == ModelComponents::NotArray)
        return view;
    if (model.list == ModelComponents::Missing) {
        view.status = ModelRead::NoComponents;
        return view;
    }
    view.status = ModelRead::Ok;
    // Every element pushes a view, shown or not, so view.components[i] matches component i;
    // illTyped collects across all of them.
    for (size_t i = 0; i < model.componentCount(); ++i)
        view.components.push_back(readComponent(model.component(i), model.members(i), now, textField, view.illTyped));
    return view;
}

QString keptValueTip(const QString& fileValue) {
    // A first line without markup keeps the tip plain text.
    return QStringLiteral("未修改时保存文件中的值:\n") +
           (fileValue.isEmpty() ? QStringLiteral("(空)") : drawn::textTip(fileValue));
}

namespace {

// Shared by the message and the tip heading so the two read the same.
const QString kKeptFieldsHeading = QStringLiteral("这些字段无法显示文件中的值, 未修改时保存原值:");

} // namespace

QStringList keptFieldLabels(const ModelView& view) {
    QStringList labels;
    std::set<QString> named;
    // The set drops repeated labels, keeping each at its first position.
    for (const ComponentView& c : view.components)
        if (c.keepsFileValue && named.insert(c.label).second)
            labels << c.label;
    return labels;
}

QString keptFieldsMessage(const QStringList& labels) {
    QString names;
    for (const QString& label : labels) {
        if (!names.isEmpty())
            names += ", ";
        // Each label is cut to one character past the limit, so drawn::name still sees it overflow
        // and marks the cut.
        names += label.left(drawn::kNameChars + 1);
        if (names.size() > drawn::kNameChars)
            break; // drawn cut from here on
    }
    // An empty label list gives no message at all.
    if (names.isEmpty())
        return QString();
    return kKeptFieldsHeading + " " + drawn::name(names);
}

QString keptFieldsTipHeading() { return kKeptFieldsHeading; }

QString keptFieldsTipLeftOut() { return QStringLiteral("… 另有 %1 个字段未列出"); }

uint32_t dateTimeSeconds(const QString& text, const QDateTime& now) {
    // The text must match dateTimeFormat() exactly; anything else gives an invalid moment.
    const QDateTime moment = text.isEmpty() ? now : QDateTime::fromString(text, dateTimeFormat());
    if (!moment.isValid())
        return 0xFFFFFFFFu;
    const qint64 seconds = moment.toSecsSinceEpoch();
    // Moments before 1970 or past 4294967295 seconds fold into the same marker as an unreadable
    // text.
    return seconds < 0 || seconds > 0xFFFFFFFFll ? 0xFFFFFFFFu : static_cast<uint32_t>(seconds);
}

QDateTime dateTimeOfSeconds(uint32_t seconds) {
    // Read as local time to match dateTimeSeconds, which parsed the text as local time.
    return QDateTime::fromSecsSinceEpoch(static_cast<qint64>(seconds), Qt::LocalTime);
}


qlonglong leadingNumber(const QString& text) {
    int i = 0;
    // "  42abc" skips the blanks, reads 42 and stops at 'a'; a lone "-" gives 0.
    while (i < text.size() && text[i].isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    qulonglong magnitude = 0;
    // A negative number may reach 2^63, one more than the positive maximum.
    const qulonglong limit = negative ? 9223372036854775808ull : 9223372036854775807ull;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        const qulonglong digit = static_cast<qulonglong>(text[i].unicode() - '0');
        // Same as testing magnitude*10+digit > limit, but without overflowing:
        // "99999999999999999999" stops at the limit and returns the largest qlonglong.
        if (magnitude > (limit - digit) / 10) {
            magnitude = limit;
            break;
        }
        magnitude = magnitude * 10 + digit;
    }
    if (negative)
        return magnitude == limit ? std::numeric_limits<qlonglong>::min() : -static_cast<qlonglong>(magnitude);
    return static_cast<qlonglong>(magnitude);
}

int checkMaskOf(const std::vector<std::pair<int, bool>>& valAndTicked) {
    int mask = 0;
    // Unticked items and vals outside 0 to 7 are skipped; repeated vals just set the same bit:
    // (0,ticked), (2,ticked), (9,ticked) give 5.
    for (const auto& item : valAndTicked)
        if (item.second && item.first >= 0 && item.first <= 7)
            mask |= 1 << item.first;
    return mask;
}

TerminalContent terminalContentOfText(const QString& text) {
    // toShort gives 0 for non-numbers and values outside 16 bits; the cast keeps the low 8 bits,
    // so "300" gives 44 and "-1" gives 255.
    return terminalContentOf(static_cast<uint8_t>(text.toShort()));
}

// toUShort fails on "-1" or "70000" and gives 0.
AlertAndLang alertAndLangOfText(const QString& text) { return alertAndLangOf(text.toUShort()); }

DirectionAndStat directionAndStatOfText(const QString& text) {
    // A negative text keeps its 16-bit pattern: "-1" becomes 65535.
    return directionAndStatOf(static_cast<uint16_t>(text.toShort()));
}

QString packedText(const TerminalContent& value) { return QString::number(toByte(value)); }
QString packedText(const AlertAndLang& value) { return QString::number(toWord(value)); }
QString packedText(const DirectionAndStat& value) { return QString::number(toWord(value)); }

bool saveEditorValues(ModelDocument model, const std::vector<EditorValue>& editors, std::string& out) {
    // Checked before any editor is looked at, so `out` stays untouched on failure.
    if (!model.headed || model.list != ModelComponents::Array)
        return false;
    std::map<size_t, std::string> byIndex;
    for (const EditorValue& editor : editors) {
        // Editors whose index lies outside "components" are ignored.
        if (editor.component >= model.componentCount())
            continue;
        // An unchanged editor over a text value is left out, so that text is written back exactly;
        // a later editor for the same index replaces an earlier one in the map.
        if (editor.changed || model.component(editor.component).value.type != ValueType::Text)
            byIndex[editor.component] = editor.text.toStdString();
    }
    return rewriteModelValues(std::move(model), byIndex, out);
}

} // namespace Zuno
