// The rich-text editor's costs that grow with the text, each against a reference in the same run:
// - a word separator typed at the end of a 20 KB text with spelling on, against the same key at the
//   end of a 200-character text (goal: at most 2 times);
// - the spell checker over every word of a 1 MB text, dictionary loading included, against
//   `hunspell -l` with the same dictionary (goal: at most 1.5 times);
// - SaveHtml and LoadHtml of a 200 KB styled text against a 20 KB one (goal: at most 12 times).
// Needs a display (xvfb-run), Debian's en_US dictionary and hunspell.
#include "GuiBench.h"
#include "spell/SpellChecker.h"
#include "widgets/CRichTextHtmlConverter.h"
#include "widgets/CustomRichEditorControl.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/filename.h>
#include <wx/frame.h>

#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>

// Five Google Benchmark cases time typing, spell checking and HTML conversion, and main turns
// their times into four printed ratios. The text comes from one fixed word list, so each run works
// on the same input. The editor cases put their control into a frame that main creates before the
// benchmarks run, and the two spell-checking cases read one temporary file. Times reach the ratios
// through the reporter by benchmark name, so a renamed case or a changed argument must be changed
// in main too.
extern char **environ;

namespace {
const char kDictionaries[] = "/usr/share/hunspell";
// Three of the sixteen words are misspelt. SpellCheckerOverMegabyte reports an error when it finds
// none wrong, so at least one must stay.
const char *const kWords[] = {"the", "shop", "sells", "teh", "finest", "handmade", "candels", "and", "soaps",
                              "for", "every", "ocasion", "with", "free", "delivery", "today"};

// Text of about that many characters, words with blanks, a paragraph break now and then.
wxString Prose(size_t length)
{
    wxString text;
    // Whole words are added until the length is reached, and the surplus is cut below, so the
    // result has exactly that length but may end inside a word.
    for (size_t i = 0; text.length() < length; ++i) {
        text += kWords[i % std::size(kWords)];
        // Words 39, 79 and so on end a paragraph, which gives 40 words to each.
        text += i % 40 == 39 ? "\n" : " ";
    }
    return text.Left(length);
}

wxFrame *g_frame = nullptr;

CustomRichEditorControl *NewEditor()
{
    return new CustomRichEditorControl(g_frame, {}, "", wxDefaultPosition, wxSize(600, 400));
}

void TypeSeparatorAtEnd(benchmark::State &state)
{
    CustomRichEditorControl *editor = NewEditor();
    editor->WriteText(Prose(size_t(state.range(0))));
    editor->SetSpellChecking(true);
    // A full check before the loop keeps the first pass over the text out of the measured time.
    editor->CheckSpelling();
    for (auto _ : state) {
        editor->SetInsertionPointEnd();
        editor->WriteText(" ");
        // WriteText inserts the blank without any key event, so the release of the key is sent by
        // hand.
        wxKeyEvent release(wxEVT_KEY_UP);
        release.m_keyCode = WXK_SPACE;
        release.m_uniChar = ' ';
        editor->ProcessWindowEvent(release);
        state.PauseTiming();
        // Taking the blank out again, with the clock stopped, keeps the text at the same length
        // for every iteration.
        editor->Remove(editor->GetLastPosition() - 1, editor->GetLastPosition());
        state.ResumeTiming();
    }
    editor->Destroy();
}
BENCHMARK(TypeSeparatorAtEnd)->Arg(200)->Arg(20000)->Unit(benchmark::kMicrosecond);

const wxString &MegabyteFile()
{
    // Written on the first call only; later calls return the same path. The stream is a temporary,
    // so the file is closed before the path is handed out.
    static const wxString path = [] {
        const wxString file = wxFileName::CreateTempFileName("wl-prose");
        std::ofstream(file.utf8_string()) << Prose(1 << 20).utf8_string();
        return file;
    }();
    return path;
}

void SpellCheckerOverMegabyte(benchmark::State &state)
{
    std::ifstream in(MegabyteFile().utf8_string());
    const wxString text = wxString::FromUTF8(std::string(std::istreambuf_iterator<char>(in), {}));
    for (auto _ : state) {
        // A new checker in each iteration makes the dictionary loading part of the time, as it is
        // for each hunspell process.
        SpellChecker checker;
        SpellFolders folders;
        folders.searchFolders = {kDictionaries};
        checker.SetFolders(folders);
        checker.Init();
        size_t wrong = 0;
        for (const WordSpan &word : SpellChecker::SplitWords(text))
            wrong += !checker.IsWordCorrect(text.Mid(word.start, word.end - word.start));
        if (wrong == 0)
            state.SkipWithError("no misspelt word was found");
    }
}
BENCHMARK(SpellCheckerOverMegabyte)->Unit(benchmark::kMillisecond);

void HunspellListOverMegabyte(benchmark::State &state)
{
    const std::string file = MegabyteFile().utf8_string();
    std::vector<std::string> args = {"hunspell", "-i", "utf-8", "-l", "-d", std::string(kDictionaries) + "/en_US", file};
    std::vector<char *> argv;
    // The pointers lead into the strings of args, which must stay unchanged until the last spawn.
    for (std::string &arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    for (auto _ : state) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        pid_t child;
        int status = -1;
        // child is only set when the spawn succeeds, so the wait comes second. A status of 0 means
        // a normal exit with code 0.
        const bool ran = posix_spawnp(&child, "hunspell", &actions, nullptr, argv.data(), environ) == 0 &&
                         waitpid(child, &status, 0) == child && status == 0;
        posix_spawn_file_actions_destroy(&actions);
        if (!ran)
            state.SkipWithError("hunspell did not run (scripts/install-deps.sh installs it)");
    }
}
BENCHMARK(HunspellListOverMegabyte)->Unit(benchmark::kMillisecond);

// A stored text of about that many characters, every word in a styled run of its own kind.
wxString StyledHtml(size_t length)
{
    static const char *const kStyles[] = {"font-weight:bold; ", "font-size:18px;", "color:#FF0000;", ""};
    wxString html = "<span>";
    size_t plain = 0;
    for (size_t i = 0; plain < length; ++i) {
        const wxString word = kWords[i % std::size(kWords)];
        html += wxString("<span style=\"") + kStyles[i % std::size(kStyles)] + "\">" + word + "</span>";
        html += i % 40 == 39 ? "<br />" : " ";
        // Counts the word and its separator but no markup, so the HTML is much longer than length.
        // Nothing is cut at the end, which would break a tag.
        plain += word.length() + 1;
    }
    return html + "</span>";
}

void SaveHtml(benchmark::State &state)
{
    CustomRichEditorControl *editor = NewEditor();
    CRichTextHtmlConverter *converter = CRichTextHtmlConverter::GetInstance();
    converter->LoadHtml(editor, StyledHtml(size_t(state.range(0))));
    for (auto _ : state) {
        const wxString html = converter->SaveHtml(editor);
        if (html.length() < size_t(state.range(0)))
            state.SkipWithError("the stored text is short");
    }
    editor->Destroy();
}
BENCHMARK(SaveHtml)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

void LoadHtml(benchmark::State &state)
{
    CustomRichEditorControl *editor = NewEditor();
    CRichTextHtmlConverter *converter = CRichTextHtmlConverter::GetInstance();
    const wxString html = StyledHtml(size_t(state.range(0)));
    for (auto _ : state) {
        // The loaded text may fall short by a tenth: for 20000 the last position must be at least
        // 18000.
        if (!converter->LoadHtml(editor, html) || editor->GetLastPosition() < state.range(0) * 9 / 10)
            state.SkipWithError("the text did not load");
    }
    editor->Destroy();
}
BENCHMARK(LoadHtml)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

void Ratio(RatioReporter &reporter, const char *what, const std::string &ours, const std::string &reference,
           double goal)
{
    // With repetitions the medians are compared.
    auto time = [&](const std::string &name) {
        const auto median = reporter.times.find(name + "_median");
        // A benchmark that was filtered out gets a time of 0 here, and its ratio is then not
        // printed.
        return median != reporter.times.end() ? median->second : reporter.times[name];
    };
    const double a = time(ours), b = time(reference);
    if (a > 0 && b > 0)
        std::printf("%s: %.2f times (goal: at most %.1f)\n", what, a / b, goal);
}
}

int main(int argc, char **argv)
{
    if (!StartGuiBench(argc, argv))
        return 2;
    g_frame = new wxFrame(nullptr, wxID_ANY, "bench");
    SpellFolders folders;
    folders.searchFolders = {kDictionaries};
    SpellChecker::GetInstance()->SetFolders(folders);
    SpellChecker::GetInstance()->Init();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    Ratio(reporter, "separator at the end of 20 KB against 200 characters", "TypeSeparatorAtEnd/20000",
          "TypeSeparatorAtEnd/200", 2);
    Ratio(reporter, "spell checker over 1 MB against hunspell -l", "SpellCheckerOverMegabyte",
          "HunspellListOverMegabyte", 1.5);
    Ratio(reporter, "SaveHtml of 200 KB against 20 KB", "SaveHtml/200000", "SaveHtml/20000", 12);
    Ratio(reporter, "LoadHtml of 200 KB against 20 KB", "LoadHtml/200000", "LoadHtml/20000", 12);
    // If neither spell-checking case ran, this call first creates the file and then removes it.
    wxRemoveFile(MegabyteFile());
    delete SpellChecker::GetInstance();
    CRichTextHtmlConverter::DeleteInstance();
    g_frame->Destroy();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
