// The model editor ("协议设置") opening a model of many components.
//
// BM_OpenEditor/<components>: conf/model/ holds one model of that many
// components (every editor kind in turn); each iteration creates the
// editor, which shows that model, shows it and paints it once.
// BM_ActivateModel/<components>: the editor is shown with a small model;
// each iteration activates the large one, as a double-click does, lets the
// editor settle (its fitting runs on the next turn of the event loop) and
// paints it, then activates the small one again outside the timing.
// Figure:
//   back_ms   activating the small model again (the large form emptied)
//
// The editor runs offscreen. Opening grows in proportion to the number of
// components.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QListView>
#include <QPixmap>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "config/base_folder.h"
#include "config/config_file.h"
#include "dialogs/data_setting_form.h"
#include "window_bench.h"

namespace {

// A model named `cmd` of `n` components, the six editor kinds in turn.
std::string modelOf(const std::string& cmd, int n) {
    static const char* const kinds[] = {
        R"("component":"numberEdit","readOnly":false,"value":"120","max":100000)",
        R"("component":"textEdit","readOnly":false,"value":"460001234567890")",
        R"("component":"comoboxList","readOnly":false,"value":"2","dataSource":{"inner":true,"data":[{"key":"低","val":1},{"key":"中","val":2},{"key":"高","val":3}]})",
        R"("component":"checkComboBox","readOnly":false,"value":"5","dataSource":{"inner":true,"data":[{"key":"P","val":0},{"key":"Q","val":1},{"key":"R","val":2}]})",
        R"("component":"dateTimeEdit","readOnly":false,"value":"2020-03-01 08:05:09")",
        R"("component":"actionEdit","readOnly":false,"value":"5222")",
    };
    std::string text = R"({"cmd":")" + cmd + R"(","protocol":"P","components":[)";
    for (int i = 0; i < n; ++i) {
        if (i > 0)
            text += ",\n";
        text += R"({"label":"字段)" + std::to_string(i) + R"(",)" + kinds[i % 6] + "}";
    }
    return text + "]}";
}

// conf/model/ below a new folder, the base folder while it lives, with the
// models `models` (file name, text).
class ModelFolder {
public:
    explicit ModelFolder(const std::vector<std::pair<QString, std::string>>& models) {
        QDir().mkpath(dir_.path() + "/conf/model");
        for (const auto& model : models)
            if (!Zuno::writeConfigFile(dir_.path() + "/conf/model/" + model.first, model.second).ok())
                qFatal("cannot write %s", qPrintable(model.first));
        Zuno::setBaseFolder(dir_.path());
    }
    ~ModelFolder() { Zuno::setBaseFolder(QString()); }

private:
    QTemporaryDir dir_;
};

// The editor's events handled: the form shown, fitted and painted. False
// when the form does not hold `components` fields.
bool settle(DataSettingForm* form, int components) {
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(form->grab());
    const auto* fields = form->findChild<QWidget*>("scrollAreaWidgetContents");
    // A label and an editor per component, and the filler below them.
    return fields && fields->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size() == 2 * components + 1;
}

void BM_OpenEditor(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const ModelFolder folder({{"large.json", modelOf("LARGE", n)}});
    for (auto _ : state) {
        auto* form = new DataSettingForm(nullptr, 1);
        form->show();
        const bool whole = settle(form, n);
        state.PauseTiming();
        delete form;
        if (!whole)
            state.SkipWithError("the form is not whole");
        state.ResumeTiming();
    }
}

void BM_ActivateModel(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const ModelFolder folder({{"a.json", modelOf("A", 4)}, {"large.json", modelOf("LARGE", n)}});
    std::unique_ptr<DataSettingForm> form(new DataSettingForm(nullptr, 1));
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    form->show();
    settle(form.get(), 4);
    auto* list = form->findChild<QListView*>("lvProtocol");
    const auto activate = [&](int row, int components) {
        const QModelIndex index = list->model()->index(row, 0);
        list->setCurrentIndex(index);
        emit list->activated(index);
        return settle(form.get(), components);
    };
    double backMs = 0;
    for (auto _ : state) {
        const bool whole = activate(1, n);
        state.PauseTiming();
        if (!whole)
            state.SkipWithError("the form is not whole");
        QElapsedTimer clock;
        clock.start();
        activate(0, 4);
        backMs += clock.nsecsElapsed() / 1e6;
        state.ResumeTiming();
    }
    state.counters["back_ms"] = backMs / static_cast<double>(state.iterations());
}

BENCHMARK(BM_OpenEditor)->Arg(500)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ActivateModel)->Arg(500)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) { return zbench::runWindowBenchmarks(argc, argv); }
