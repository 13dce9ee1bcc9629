#pragma once
// What the window tests share: their set-up, the shipped configuration they
// open, and a settings dialog's file shown as a user shows it.

#include <memory>

#include <QApplication>
#include <QDir>
#include <QListView>
#include <QModelIndex>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "app/mainform.h"
#include "app/message_boxes.h"
#include "app/qt_translation.h"
#include "config/base_folder.h"
#include "support/config_tree.h"

namespace zt {

namespace fit {

inline QString shippedConf() { return qEnvironmentVariable("ZUNO_SOURCE_DIR") + "/conf"; }

// The JSON files of `folder` of the shipped conf/, by name.
inline QStringList shippedFiles(const QString& folder) {
    return QDir(shippedConf() + "/" + folder).entryList({"*.json"}, QDir::Files, QDir::Name);
}

// Shows the file named `file` of a settings dialog's list, as a double
// click on it does (nothing where it shows already); whether it is listed.
inline bool showListedFile(QWidget* dialog, const QString& file) {
    auto* list = dialog->findChild<QListView*>("lvProtocol");
    if (!list)
        return false;
    const QModelIndexList rows =
        list->model()->match(list->model()->index(0, 0), Qt::DisplayRole, "\t" + file, 1, Qt::MatchEndsWith);
    if (rows.isEmpty())
        return false;
    if (rows[0].row() != list->currentIndex().row()) {
        list->setCurrentIndex(rows[0]);
        QMetaObject::invokeMethod(dialog, "on_lvProtocol_activated", Q_ARG(QModelIndex, rows[0]));
    }
    return true;
}

// The Fusion style, Qt's own texts in Chinese, message boxes answered
// unattended, the window's signal types, and a copy of the shipped conf/ as
// the base folder, which the windows read and the main window writes. What
// keeps the tests from running, or nothing.
inline QString setUpWindowTests(std::unique_ptr<ConfigTree>& tree) {
    QApplication::setStyle("Fusion");
    if (!Zuno::installQtTranslation(qApp))
        return "Qt's Chinese translation is not installed";
    Zuno::MessageBoxes::setUnattended(true);
    MainForm::registerSignalTypes();
    tree = std::make_unique<ConfigTree>();
    if (!tree->copyFolder(shippedConf(), "conf"))
        return "the shipped conf/ was not copied";
    Zuno::setBaseFolder(tree->root());
    return QString();
}

} // namespace fit

} // namespace zt
