// The upload errors dialog, shown through the progress services as a publication shows it.
#include "publish/ui/GaugeServices.h"
#include "publish/ui/UploadErrorsDialog.h"
#include "widgets/CWLMGaugeDlg.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/testing.h>

namespace
{
// Answers the upload errors dialog after checking its size and the rows it lists.
class AnswerUploadErrors : public wxExpectModalBase<UploadErrorsDialog, AnswerUploadErrors>
{
public:
    AnswerUploadErrors(std::vector<wxString> rows, int button) : m_rows(std::move(rows)), m_button(button) {}

protected:
    int OnInvoked(UploadErrorsDialog *dialog) const override
    {
        EXPECT_EQ(dialog->GetTitle(), "Upload Errors");
        EXPECT_EQ(dialog->GetSize(), wxSize(400, 250));
        auto *list = wxDynamicCast(dialog->FindWindow(10001), wxListBox);
        std::vector<wxString> rows;
        // A list that is missing or of another kind gives no rows, so the comparison below fails
        // and the loop does not crash.
        for (unsigned i = 0; list && i < list->GetCount(); ++i)
            rows.push_back(list->GetString(i));
        EXPECT_EQ(rows, m_rows);
        return m_button;
    }

private:
    std::vector<wxString> m_rows;
    int m_button;
};

// The progress window is made but not started, so a test that steps it calls Start first. The
// frame is its parent and takes it along when destroyed.
class UploadErrors : public ::testing::Test
{
protected:
    void SetUp() override
    {
        parent = new wxFrame(nullptr, wxID_ANY, "main");
        gauge = new CWLMGaugeDlg(parent, "Progress");
    }
    void TearDown() override { parent->Destroy(); }

    wxFrame *parent = nullptr;
    CWLMGaugeDlg *gauge = nullptr;
};

TEST_F(UploadErrors, RetryQuestionListsThePrefixedNamesAtItsSize)
{
    GaugeServices services(gauge);
    const std::vector<wxString> names = {"img/a.png", "pages/a very long name that needs the horizontal scroll bar.html"};
    // Prefix and name are joined as they are: the prefix already ends in a slash, so img/a.png
    // follows straight after shop/.
    const std::vector<wxString> rows = {"ftp://example.org/shop/img/a.png",
                                        "ftp://example.org/shop/pages/a very long name that needs the horizontal "
                                        "scroll bar.html"};
    bool retry = false;
    wxTEST_DIALOG(retry = services.AskRetryUploads("ftp://example.org/shop/", names), AnswerUploadErrors(rows, wxID_OK));
    EXPECT_TRUE(retry);
    // retry is still true from the first answer, so the false checked next has to come from this
    // one.
    wxTEST_DIALOG(retry = services.AskRetryUploads("ftp://example.org/shop/", names),
                  AnswerUploadErrors(rows, wxID_CANCEL));
    EXPECT_FALSE(retry);
}

TEST_F(UploadErrors, SecondListReplacesTheFirstAndAnEmptyPrefixShowsBareNames)
{
    UploadErrorsDialog dialog(parent, "Upload Errors", wxSize(400, 250));
    dialog.SetFiles("sftp://h/", {"a", "b"});
    // The rows a and b must be gone, leaving a count of 1, and the empty prefix must not put a
    // slash before the name.
    dialog.SetFiles("", {"c.html"});
    auto *list = wxDynamicCast(dialog.FindWindow(10001), wxListBox);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetCount(), 1u);
    EXPECT_EQ(list->GetString(0), "c.html");
    int answer = 0;
    // Shows the same dialog object, so the list set above also has to be intact when ShowModal
    // runs.
    wxTEST_DIALOG(answer = dialog.ShowModal(), AnswerUploadErrors({"c.html"}, wxID_CANCEL));
    EXPECT_EQ(answer, wxID_CANCEL);
}

TEST_F(UploadErrors, ServicesStepTheShownGaugeAndPulseWithoutARange)
{
    GaugeServices services(gauge);
    gauge->Start(10, "Publishing", "Progress", wxID_CANCEL, true);
    // Replaces the range of 10 given to Start. The step of 150 goes far past 3, so the gauge has
    // to stop at 3.
    services.SetGaugeRange(3);
    EXPECT_TRUE(services.StepGaugeBy("Uploading...", 1));
    EXPECT_TRUE(services.StepGauge("Uploaded file: ftp://example.org/shop/a.html"));
    EXPECT_TRUE(services.StepGaugeBy("Upload complete.", 150));
    EXPECT_EQ(gauge->Gauge()->GetValue(), 3);
    // Each of the three steps leaves its message, even the one that ran past the range.
    EXPECT_EQ(gauge->MessageCount(), 3u);
    // With no range there is no position to step to, and the call answers false.
    services.SetGaugeRange(-1);
    EXPECT_FALSE(services.StepGaugeBy("more", 1));
    services.EnableGaugeButtons(true, false);
    EXPECT_TRUE(gauge->OkButton()->IsEnabled());
    EXPECT_FALSE(gauge->CancelButton()->IsEnabled());
    // Without a progress window the step answers false and does not use the null pointer.
    EXPECT_FALSE(GaugeServices(nullptr).StepGauge("no window"));
}
} // namespace
