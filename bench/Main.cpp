// The benchmark program: times the cipher, the loader, a long prolog, the statistics
// file, the catalogue, the painting and answering of a question and the gradebook, takes
// the peak memory of a load and of the gradebook, and prints one table of the figures,
// each beside its reference from the same rounds. It reports; it never fails a build.
#include <windows.h>

#include <cstdio>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "bench/CatalogueBench.h"
#include "bench/ClassListBench.h"
#include "bench/CipherBench.h"
#include "bench/GradebookBench.h"
#include "bench/LoaderBench.h"
#include "bench/MemoryBench.h"
#include "bench/PaintBench.h"
#include "bench/Report.h"
#include "bench/ResultsBench.h"
#include "bench/Rounds.h"
#include "common/ComInitScope.h"
#include "common/Error.h"
#include "common/TextEncoding.h"

namespace {

struct Section {
    std::wstring name;
    std::function<std::vector<BenchRow>()> run;
};

void Print(const std::wstring& text)
{
    const std::string bytes = TextToUtf8(text, false);
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    std::fflush(stdout);
}

// A section that breaks down still leaves a row, and the other sections run.
std::vector<BenchRow> RunSectionRows(const Section& section)
{
    try {
        return section.run();
    } catch (const CError& error) {
        return {{.verdict = L"FAILED: " + error.GetFullText()}};
    } catch (const std::exception& error) {
        return {{.verdict = L"FAILED: " + Utf8ToText(error.what())}};
    }
}

// The section's rows, each under the section's name.
std::vector<BenchRow> RunSection(const Section& section)
{
    Print(L"Running: " + section.name + L"\n");
    std::vector<BenchRow> rows = RunSectionRows(section);
    for (BenchRow& row : rows)
        row.section = section.name;
    return rows;
}

// Without arguments every section runs; otherwise the sections named.
bool IsChosen(const std::wstring& name, int argc, wchar_t** argv)
{
    if (argc < 2)
        return true;
    for (int index = 1; index < argc; ++index) {
        if (name == argv[index])
            return true;
    }
    return false;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (IsPeakRun(argc, argv)) {
        const ComInitScope com;
        return RunPeak(argc, argv);
    }
    const std::vector<Section> sections = {
        {L"Cipher", BenchCipher},
        {L"Loader", BenchLoader},
        {L"Prolog", BenchProlog},
        {L"Statistics", BenchResults},
        {L"Catalogue", BenchCatalogue},
        {L"ClassList", BenchClassList},
        {L"Painting", BenchPaint},
        {L"Gradebook", BenchGradebook},
        {L"Memory", BenchMemory},
    };
    std::vector<BenchRow> rows;
    {
        const ComInitScope com;
        for (const Section& section : sections) {
            if (!IsChosen(section.name, argc, argv))
                continue;
            Append(rows, RunSection(section));
        }
    }

    Print(L"\nMedians of " + std::to_wstring(kRoundCount) +
          L" rounds after one warm-up round, the order of the sides turned each round; ratios and growths taken within each round.\n\n" +
          ComposeTable(rows));
    return 0;
}
