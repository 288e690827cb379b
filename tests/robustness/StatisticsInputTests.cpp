// Damaged and unusual statistics files through the real reader: each one is read or
// refused with the reader's one message, and leaves nothing behind.
#include <gtest/gtest.h>

#include <string>

#include "model/Results.h"
#include "tests/robustness/InputRun.h"
#include "tests/robustness/Mutations.h"
#include "tests/support/DataFiles.h"
#include "tests/support/TempFolder.h"

namespace {

// Three tests with two, no and one tries, and names with escaped characters. SetUp counts on the
// three.
const std::wstring kValidStatistics =
    L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Statistics>\r\n"
    L"\t<Test Name=\"География &amp; история\" QuestionNumber=\"3\">\r\n"
    L"\t\t<Try RightAnswers=\"2\" />\r\n\t\t<Try RightAnswers=\"3\" />\r\n\t</Test>\r\n"
    L"\t<Test Name=\"Пустой\" QuestionNumber=\"0\">\r\n\t</Test>\r\n"
    L"\t<Test Name=\"&lt;Математика&gt; &quot;1&quot;\" QuestionNumber=\"12\">\r\n"
    L"\t\t<Try RightAnswers=\"0\" />\r\n\t</Test>\r\n</Statistics>\r\n";

struct ReadStatistics {
    InputRun run;
    // Set only after Load returns, so it stays 0 if Load throws.
    std::size_t tests = 0;
};

// `held`: what the process held before, as RunInput takes it.
ReadStatistics LoadStatisticsFile(const std::wstring& path, HeldResources& held)
{
    ReadStatistics read;
    read.run = RunInput(
        L"Не удается загрузить данные пользователя из файла: \"" + path + L"\". ",
        [&] {
            Results results;
            results.Load(path);
            // Counted before the map is emptied below.
            read.tests = results.tries.size();
            // Only reading is under test: nothing may be written beside the program.
            results.tries.clear();
        },
        held);
    return read;
}

// For a single load: the resources are counted just before it. Loops use the other overload and
// pass one count along.
ReadStatistics LoadStatisticsFile(const std::wstring& path)
{
    HeldResources held = TakeHeldResources();
    return LoadStatisticsFile(path, held);
}

class StatisticsInputs : public testing::Test {
protected:
    // Shows that the undamaged text loads, so that later refusals come from the damage. A failed
    // ASSERT here keeps the test body from running.
    void SetUp() override
    {
        WriteBytes(m_path, EncipheredBytes(kValidStatistics));
        const ReadStatistics first = LoadStatisticsFile(m_path);
        ASSERT_EQ(first.run.outcome, Outcome::Loaded) << BoxTexts(first.run);
        ASSERT_EQ(first.tests, 3u);
    }

    void ExpectReadOrReported(const char* family, const std::vector<MutatedFile>& inputs)
    {
        // Taken once before the loop and handed to each load in turn.
        HeldResources held = TakeHeldResources();
        for (const MutatedFile& input : inputs) {
            WriteBytes(m_path, input.bytes);
            const InputRun run = LoadStatisticsFile(m_path, held).run;
            Record(family, run.outcome);
            // EXPECT rather than ASSERT, so one bad input is reported by name and the remaining
            // ones still run.
            EXPECT_TRUE(run.outcome == Outcome::Loaded || run.outcome == Outcome::Reported)
                << input.name << ": " << run.detail;
        }
    }

    // m_path is built from this folder, so it must stay declared first.
    TempFolder m_folder;
    const std::wstring m_path = m_folder / L"user.res";
};

// In parts of their own seeds, as the test-file campaign.
class StatisticsCampaign : public StatisticsInputs, public testing::WithParamInterface<std::uint32_t> {};

TEST_P(StatisticsCampaign, DamagedBytesAreReadOrReported)
{
    // Part 0 uses ByteMutations with the base seed; the other parts use seeded damage only, each
    // with its own seed: part 2 gets 3003 + 15838 = 18841. The damage falls on the enciphered
    // bytes.
    const std::uint32_t part = GetParam();
    const std::string bytes = EncipheredBytes(kValidStatistics);
    ExpectReadOrReported("statistics files, damaged bytes",
                         part == 0 ? ByteMutations(bytes, 3003) : SeededByteMutations(bytes, 3003 + 7919 * part));
}

TEST_P(StatisticsCampaign, DamagedTextIsReadOrReported)
{
    // Here the plain text is what gets damaged, unlike the byte campaign above. Part 1 gets the
    // seed 4004 + 7919 = 11923.
    ExpectReadOrReported("statistics files, damaged text", TextMutations(kValidStatistics, 4004 + 7919 * GetParam()));
}

// The end of the range is not included, so the last part is kCampaignParts - 1.
INSTANTIATE_TEST_SUITE_P(Parts, StatisticsCampaign, testing::Range<std::uint32_t>(0, kCampaignParts));

TEST_F(StatisticsInputs, LargeAndOddStatisticsAreReadOrReported)
{
    // Each test gets a different name, t0 to t19999, so the entries do not fall together under one
    // key.
    std::wstring manyTests = L"<Statistics>";
    for (int test = 0; test < 20000; ++test)
        manyTests += L"<Test Name=\"t" + std::to_wstring(test) + L"\" QuestionNumber=\"1\"><Try RightAnswers=\"1\"/></Test>";
    manyTests += L"</Statistics>";
    std::wstring manyTries = L"<Statistics><Test Name=\"T\" QuestionNumber=\"1\">";
    for (int run = 0; run < 100000; ++run)
        manyTries += L"<Try RightAnswers=\"1\"/>";
    manyTries += L"</Test></Statistics>";
    // Size in the number of tests, of tries and of name characters (1,048,576), then numbers too
    // large for 64 and 32 bits, a try inside a try, a comment, bare text and an entity from a
    // document type. No single outcome is fixed for these: being read and being refused are both
    // accepted.
    const std::wstring cases[] = {
        manyTests,
        manyTries,
        L"<Statistics><Test Name=\"" + std::wstring(1 << 20, L'ж') + L"\" QuestionNumber=\"1\"/></Statistics>",
        L"<Statistics><Test Name=\"T\" QuestionNumber=\"99999999999999999999\"><Try RightAnswers=\"-99999999999\"/>"
        L"</Test></Statistics>",
        L"<Statistics><Test Name=\"T\" QuestionNumber=\"1\"><Try><Try RightAnswers=\"1\"/></Try></Test></Statistics>",
        L"<Statistics><Test Name=\"T\" QuestionNumber=\"1\"><!-- c --></Test></Statistics>",
        L"<Statistics>text</Statistics>",
        L"<!DOCTYPE Statistics [<!ENTITY e \"x\">]><Statistics><Test Name=\"&e;\" QuestionNumber=\"1\"/></Statistics>",
    };
    std::vector<MutatedFile> inputs;
    // The first 80 characters serve as the name, so a failure does not print a megabyte of text.
    for (const std::wstring& text : cases)
        inputs.push_back({Narrow(text.substr(0, 80)), EncipheredBytes(text)});
    ExpectReadOrReported("statistics files, structure", inputs);
}

}  // namespace
