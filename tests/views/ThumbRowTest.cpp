// The picture row of the detail panel with the real managers: moves by drop, file drops, the bin,
// the file dialog, and how pictures are fitted into the boxes.
#include "DetailFixture.h"
#include "support/ScreenShot.h"
#include "views/CImageBinDrop.h"
#include "views/CMultiDragNDrop.h"
#include "views/PictureDragData.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/statbmp.h>
#include <wx/stdpaths.h>
#include <wx/testing.h>

namespace {
// A Box case hands over the text of one box id through OnDropText. A Files case makes new pictures
// and hands their paths over through OnDropFiles.
enum class Drop { Box, Files };

// One drop on the row and the row it must leave behind. The expected list needs an entry for each
// of the kBoxes boxes, since the test indexes it by box, and a Box case needs an entry in dropped,
// since the test reads dropped[0].
struct RowCase
{
    const char *name;
    int pictures;                   // the product's first pictures, files p0, p1, ...
    Drop kind;
    int target;                     // box position dropped on
    std::vector<wxString> dropped;  // a box id, or new files by name
    std::vector<wxString> expected; // file names per box, "-" for a default
};

class RowMoves : public DetailTest, public ::testing::WithParamInterface<RowCase>
{
protected:
    // Drops folder and extension, so that a case can say "p0" for a file in the test's own folder.
    // The "-" of a default passes through as it is.
    wxString Name(const wxString &path) { return path == "-" ? path : wxFileName(path).GetName(); }
};

// Answers the file dialog with a path once the dialog has taken it (the toolkit's file chooser
// selects a file only after reading its folder).
class ChooseFile : public wxExpectModalBase<wxFileDialog, ChooseFile>
{
public:
    // The folder pointer is optional. When given, it must outlive the dialog, because OnInvoked
    // writes through it, which it can do although it is const.
    ChooseFile(const wxString &path, int answer = wxID_OK, wxString *folder = nullptr)
        : m_path(path), m_answer(answer), m_folder(folder)
    {
    }

protected:
    int OnInvoked(wxFileDialog *dialog) const override
    {
        EXPECT_EQ(dialog->GetMessage(), "Choose a File");
        // Read before SetPath below, so that this is the folder the dialog was opened with and not
        // that of the path set by the test. The qualified call takes the base class's answer,
        // whatever the toolkit's dialog class overrides.
        if (m_folder)
            *m_folder = dialog->wxFileDialogBase::GetDirectory();
        dialog->SetPath(m_path);
        // The events must run until the dialog reports the path. An answer given earlier would let
        // the code that opened the dialog read some other path.
        EXPECT_TRUE(RunUntil([&] { return dialog->GetPath() == m_path; }));
        return m_answer;
    }

private:
    wxString m_path;
    int m_answer;
    wxString *m_folder;
};

// Product pictures take colours from index 0 up and dropped files from index 5 up, so with five
// pictures and three files (5, 6, 7) no two pictures of a case share a colour.
const wxColour kColours[] = {wxColour(200, 0, 0), wxColour(0, 200, 0), wxColour(0, 0, 200), wxColour(200, 200, 0),
                             wxColour(0, 200, 200), wxColour(200, 0, 200), wxColour(90, 90, 90), wxColour(20, 20, 20)};
}

// Sets up the row, sends one drop straight to the box's drop target, then compares the file names
// in the panel and in the model with the same list. A move that reached only one of them fails.
TEST_P(RowMoves, MovesPicturesInTheBoxesAndTheModel)
{
    const RowCase &rc = GetParam();
    // Entries from rc.pictures on stay empty and become default boxes: with 2 pictures, boxes 2 to
    // 4 start as defaults.
    std::vector<wxString> paths(CThumbManager::kBoxes);
    for (int i = 0; i < rc.pictures; ++i)
        paths[i] = Picture(wxString::Format("p%d.png", i), wxSize(30, 20), kColours[i]);
    GivePictures(paths);
    CMultiDragNDrop *target = static_cast<CMultiDragNDrop *>(Box(rc.target)->GetDropTarget());
    ASSERT_TRUE(target);
    if (rc.kind == Drop::Box) {
        // True is expected for the refused drops too, so a refusal shows only in the boxes staying
        // as they were.
        EXPECT_TRUE(target->OnDropText(0, 0, rc.dropped[0]));
    } else {
        wxArrayString files;
        // Three dropped files get colours 5, 6 and 7; the modulo keeps a longer list inside the
        // eight entries.
        int colour = 5;
        for (const wxString &name : rc.dropped)
            files.push_back(Picture(name + ".png", wxSize(20, 30), kColours[colour++ % 8]));
        EXPECT_TRUE(target->OnDropFiles(0, 0, files));
    }
    std::vector<wxString> shown, model;
    for (const wxString &path : Boxes())
        shown.push_back(Name(path));
    for (const wxString &path : Model())
        model.push_back(Name(path));
    EXPECT_EQ(shown, rc.expected);
    EXPECT_EQ(model, rc.expected);
    // Defaults show the default picture of their new place.
    for (int i = 0; i < CThumbManager::kBoxes; ++i)
        if (rc.expected[i] == "-") {
            // The default picture depends on the position, large for box 0 and small for the
            // others. In DefaultLandsInTheLargeBox a default from box 3 arrives in box 0, so it
            // has to change from the small picture to the large one.
            const wxImage fallback = skin.Picture(i ? "NoImageSmall.png" : "NoImageLarge.png").ConvertToImage();
            EXPECT_TRUE(SameImage(Shown(i), fallback)) << i;
        }
}

// A box id is 16000 plus the position. Dropping 16003 on box 0 takes p3 out, puts it first and
// shifts p0 to p2 one place right, while p4 stays. Files push pictures off the end instead: A on
// box 0 moves p0 to p3 right and p4 is gone. From box 3 there is room for two files, so of A, B
// and C the last two remain.
INSTANTIATE_TEST_SUITE_P(
    Drops, RowMoves,
    ::testing::Values(
        RowCase{"BoxThreeOnTheLargeBox", 5, Drop::Box, 0, {"16003"}, {"p3", "p0", "p1", "p2", "p4"}},
        RowCase{"LargeBoxOnTheLastBox", 5, Drop::Box, 4, {"16000"}, {"p1", "p2", "p3", "p4", "p0"}},
        RowCase{"DefaultMovesAsDefault", 2, Drop::Box, 1, {"16004"}, {"p0", "-", "p1", "-", "-"}},
        RowCase{"DefaultLandsInTheLargeBox", 2, Drop::Box, 0, {"16003"}, {"-", "p0", "p1", "-", "-"}},
        RowCase{"OwnBoxRefused", 5, Drop::Box, 2, {"16002"}, {"p0", "p1", "p2", "p3", "p4"}},
        RowCase{"NumberOutsideTheRowRefused", 5, Drop::Box, 2, {"16009"}, {"p0", "p1", "p2", "p3", "p4"}},
        RowCase{"TwoFilesFillBoxesThreeAndFour", 5, Drop::Files, 3, {"A", "B"}, {"p0", "p1", "p2", "A", "B"}},
        RowCase{"ThreeFilesInsertTheLastTwo", 5, Drop::Files, 3, {"A", "B", "C"}, {"p0", "p1", "p2", "B", "C"}},
        RowCase{"OneFileOnTheLargeBoxPushesRight", 5, Drop::Files, 0, {"A"}, {"A", "p0", "p1", "p2", "p3"}}),
    [](const ::testing::TestParamInfo<RowCase> &info) { return std::string(info.param.name); });

// Checks which formats the targets accept, then feeds raw bytes into the data object and calls
// Deliver, so the path from received data to moved picture runs without a mouse.
TEST_F(DetailTest, DropTargetsTakeOnlyTheProgramsPictureDragsAndFileLists)
{
    GivePictures({Picture("a.png", wxSize(10, 10), *wxRED), Picture("b.png", wxSize(10, 10), *wxGREEN)});
    auto *target = static_cast<CMultiDragNDrop *>(Box(1)->GetDropTarget());
    auto *composite = static_cast<wxDataObjectComposite *>(target->GetDataObject());
    auto *bin = static_cast<CImageBinDrop *>(panel->GetBin()->GetDropTarget());
    ASSERT_TRUE(bin);
    // The bin is held to the same formats as a picture box, since it takes the same drags.
    for (wxDataObject *data : {static_cast<wxDataObject *>(composite), bin->GetDataObject()}) {
        EXPECT_FALSE(data->IsSupported(wxDF_UNICODETEXT, wxDataObject::Set)) << "stray text is no picture";
        EXPECT_FALSE(data->IsSupported(wxDF_TEXT, wxDataObject::Set));
        EXPECT_TRUE(data->IsSupported(PictureDragData::Format(), wxDataObject::Set));
    }

    // A picture box dragged here, as the toolkit hands it over.
    const std::string text = "16000";
    // The bytes go in without a terminating zero; the size alone says where the id ends.
    ASSERT_TRUE(composite->SetData(PictureDragData::Format(), text.size(), text.data()));
    // The drag is offered as a move but answered as a copy. The exchange of the two pictures is
    // the target's own work, as the next two checks show.
    EXPECT_EQ(target->Deliver(0, 0, wxDragMove), wxDragCopy);
    EXPECT_EQ(Boxes()[0], dir.File("b.png"));
    EXPECT_EQ(Boxes()[1], dir.File("a.png"));

    // A file list from the desktop.
    const wxString c = Picture("c.png", wxSize(10, 10), *wxBLUE);
    // A file list travels as text, one file URI to a line, each line ended by CR LF.
    const std::string uris = "file://" + std::string(c.utf8_str()) + "\r\n";
    // The same composite got a box id before. The format set last must decide what Deliver does,
    // or the old id would be used again.
    ASSERT_TRUE(composite->SetData(wxDF_FILENAME, uris.size(), uris.data()));
    EXPECT_EQ(target->Deliver(0, 0, wxDragCopy), wxDragCopy);
    EXPECT_EQ(Boxes()[1], c);
    EXPECT_EQ(Model()[1], c);
}

TEST_F(DetailTest, BinGivesTheMainPictureItsDefaultBack)
{
    GivePictures({Picture("a.png", wxSize(10, 10), *wxRED), Picture("b.png", wxSize(10, 10), *wxGREEN)});
    auto *bin = static_cast<CImageBinDrop *>(panel->GetBin()->GetDropTarget());
    // Only empty text is answered with false. Text that is no number and an id beyond the row are
    // accepted as drops but remove nothing.
    EXPECT_FALSE(bin->OnDropText(0, 0, ""));
    EXPECT_TRUE(bin->OnDropText(0, 0, "hello"));
    EXPECT_TRUE(bin->OnDropText(0, 0, "16007"));
    EXPECT_EQ(Model()[0], dir.File("a.png")) << "no box of the row: nothing removed";

    // Entering switches the bin to its open picture. No leave event follows in this test, so the
    // drop itself has to bring the normal picture back, which the last check looks for.
    bin->OnEnter(0, 0, wxDragMove);
    EXPECT_TRUE(SameImage(panel->GetBin()->GetBitmap().ConvertToImage(), skin.Picture("TrashOver.png").ConvertToImage()));
    // Counted after the drops that remove nothing, so that the rise measured below belongs to the
    // removal alone.
    const size_t steps = UndoSteps();
    EXPECT_TRUE(bin->OnDropText(0, 0, "16000"));
    // Removing leaves a gap: box 0 turns into a default and b.png stays in box 1 instead of moving
    // up.
    EXPECT_EQ(Boxes(), (std::vector<wxString>{"-", dir.File("b.png"), "-", "-", "-"}));
    EXPECT_FALSE(Stored().images[0].isset);
    EXPECT_GT(UndoSteps(), steps);
    EXPECT_TRUE(SameImage(Shown(0), skin.Picture("NoImageLarge.png").ConvertToImage()));
    EXPECT_TRUE(SameImage(panel->GetBin()->GetBitmap().ConvertToImage(), skin.Picture("Trash.png").ConvertToImage()));
}

TEST_F(DetailTest, DoubleClickAsksForAFileAndThePictureLandsInThatBox)
{
    const wxString chosen = Picture("chosen.jpg", wxSize(40, 40), *wxBLUE, wxBITMAP_TYPE_JPEG);
    wxMouseEvent click(wxEVT_LEFT_DCLICK);
    click.SetEventObject(Box(2));
    // The dialog is modal, so the event call returns only when ChooseFile has answered. The macro
    // also fails the test if no file dialog appears.
    wxTEST_DIALOG(Box(2)->ProcessWindowEvent(click), ChooseFile(chosen));
    EXPECT_EQ(Boxes()[2], chosen);
    EXPECT_EQ(Model()[2], chosen);
    // Taken after the first choice has made its change, so that a cancelled dialog can be shown to
    // add no undo step.
    const size_t steps = UndoSteps();
    wxTEST_DIALOG(Box(3)->ProcessWindowEvent(click), ChooseFile(chosen, wxID_CANCEL));
    EXPECT_EQ(Boxes()[3], "-");
    EXPECT_EQ(UndoSteps(), steps);
}

// The picture chooser opens in Documents, then in the folder of the picture chosen last.
TEST_F(DetailTest, ThePictureChooserOpensInDocumentsThenInTheLastFolderUsed)
{
    const wxString chosen = Picture("chosen.png", wxSize(40, 40), *wxGREEN);
    wxMouseEvent click(wxEVT_LEFT_DCLICK);
    click.SetEventObject(Box(2));
    wxString folder;
    // Cancelled on purpose: the starting folder is noted without a picture being chosen, which
    // would change the folder for the next opening.
    wxTEST_DIALOG(Box(2)->ProcessWindowEvent(click), ChooseFile(chosen, wxID_CANCEL, &folder));
    EXPECT_EQ(folder, wxStandardPaths::Get().GetDocumentsDir());
    wxTEST_DIALOG(Box(2)->ProcessWindowEvent(click), ChooseFile(chosen, wxID_OK, &folder));
    // Asked from another box than the one that got the picture, so the remembered folder has to be
    // common to the boxes. The call overwrites the folder noted by the one before.
    wxTEST_DIALOG(Box(3)->ProcessWindowEvent(click), ChooseFile(chosen, wxID_CANCEL, &folder));
    EXPECT_EQ(folder, wxFileName(chosen).GetPath());
}

TEST_F(DetailTest, BoxNeverTakesItsOwnDrag)
{
    GivePictures({Picture("a.png", wxSize(10, 10), *wxRED)});
    bool withoutOwnTarget = false;
    wxString dragged;
    // Takes the place of the toolkit's drag loop and looks at the box at the moment a real drag
    // would be running. That is the only time its drop target is expected to be missing.
    CImageProduct::SetDragRunner([&](wxDropSource &source, CImageProduct &box) {
        withoutOwnTarget = box.GetDropTarget() == nullptr;
        dragged = static_cast<PictureDragData *>(source.GetDataObject())->GetText();
        return wxDragCopy;
    });
    wxMouseEvent press(wxEVT_LEFT_DOWN);
    press.SetPosition(wxPoint(100, 100));
    press.SetEventObject(Box(0));
    Box(0)->ProcessWindowEvent(press);
    EXPECT_TRUE(dragged.empty()) << "a press alone starts no drag";
    wxMouseEvent move(wxEVT_MOTION);
    move.SetPosition(wxPoint(120, 100));
    // An event built by hand reports no button as held, and a motion without the left button is no
    // drag. The pointer is now 20 pixels from the press.
    move.SetLeftDown(true);
    move.SetEventObject(Box(0));
    Box(0)->ProcessWindowEvent(move);
    EXPECT_TRUE(withoutOwnTarget);
    EXPECT_EQ(dragged, "16000");
    EXPECT_TRUE(Box(0)->GetDropTarget()) << "its target is back after the drag";
}

TEST_F(DetailTest, PicturesAreFittedOnWhite)
{
    // Blue below, a transparent colour above, made by ImageMagick (the toolkit writes no such GIF).
    const wxString gif = dir.File("clear.gif");
    // Kept in a named variable because the argument array holds only the raw pointer; a temporary
    // buffer would be gone before the command runs.
    const wxScopedCharBuffer gifPath = gif.utf8_str();
    // The rectangle includes both corners, so 20 x 10 pixels turn transparent and 200 blue ones
    // remain. The null pointer ends the argument list.
    const char *const convert[] = {"convert", "-size", "20x20", "xc:#0000c8", "-fill", "#010203", "-draw",
                                   "rectangle 0,0 19,9", "-transparent", "#010203", gifPath.data(), nullptr};
    ASSERT_EQ(wxExecute(convert, wxEXEC_SYNC), 0) << "ImageMagick is installed by scripts/install-deps.sh";
    GivePictures({Picture("wide.jpg", wxSize(496, 124), wxColour(0, 160, 0), wxBITMAP_TYPE_JPEG),
                  Picture("small.png", wxSize(20, 10), *wxRED), dir.File("clear.gif"),
                  Picture("gone.png", wxSize(20, 10), *wxRED)});
    // The file goes after the product has been given its path, so the next showing meets a path
    // with nothing behind it.
    ASSERT_TRUE(wxRemoveFile(dir.File("gone.png")));
    ShowProduct();

    const wxImage large = Shown(0);
    ASSERT_EQ(large.GetSize(), wxSize(248, 248));
    // 496 x 124 reduced to 248 x 62, centred: white above and below, green across.
    EXPECT_EQ(wxColour(large.GetRed(124, 50), large.GetGreen(124, 50), large.GetBlue(124, 50)), *wxWHITE);
    // The picture fills rows 93 to 154, as (248 - 62) / 2 is 93. JPEG does not keep colours
    // exactly, hence limits instead of an equal colour.
    EXPECT_GT(large.GetGreen(5, 124), 140);
    EXPECT_LT(large.GetRed(5, 124), 40);
    const wxImage small = Shown(1);
    ASSERT_EQ(small.GetSize(), wxSize(56, 56));
    // 20 x 10 gives 200 red pixels, so nothing was enlarged to the 56 pixel box. Centred, they
    // cover columns 18 to 37 and rows 23 to 32: (28, 28) is red and (28, 10) is white.
    EXPECT_EQ(CountColour(small, *wxRED), 200) << "kept at its own size";
    EXPECT_EQ(wxColour(small.GetRed(28, 28), small.GetGreen(28, 28), small.GetBlue(28, 28)), *wxRED);
    EXPECT_EQ(wxColour(small.GetRed(28, 10), small.GetGreen(28, 10), small.GetBlue(28, 10)), *wxWHITE);
    const wxImage clear = Shown(2);
    // The colour stored under the transparent pixels must not come through; they have to end as
    // background.
    EXPECT_EQ(CountColour(clear, wxColour(1, 2, 3)), 0);
    EXPECT_EQ(CountColour(clear, wxColour(0, 0, 200)), 200);
    EXPECT_EQ(CountColour(Shown(3), *wxWHITE), 56 * 56) << "a missing file shows a white box";
    // The box keeps the path of the missing file and does not fall back to a default.
    EXPECT_EQ(Boxes()[3], dir.File("gone.png"));
}

TEST_F(DetailTest, ShowingAgainAndMovingDecodeEachFileOncePerBoxSize)
{
    std::vector<wxString> paths;
    for (int i = 0; i < CThumbManager::kBoxes; ++i)
        paths.push_back(Picture(wxString::Format("d%d.png", i), wxSize(300, 200), kColours[i]));
    GivePictures(paths);
    BoxPictureCache &cache = BoxPictureCache::Get();
    // The counter belongs to the shared cache and may already have counted other work, so only
    // differences are compared.
    const long shown = cache.Decodes();
    ShowProduct();
    EXPECT_EQ(cache.Decodes(), shown) << "shown again from the fitted pictures kept";
    // Source and target are two places apart, so with five boxes no move is onto itself, and the
    // large box is both left and entered several times.
    for (int i = 0; i < 20; ++i)
        panel->GetThumbs()->Rearrange(i % CThumbManager::kBoxes, (i + 2) % CThumbManager::kBoxes);
    // Each file once more at most, for the box size it had not been fitted to.
    EXPECT_LE(cache.Decodes() - shown, CThumbManager::kBoxes);
    // A file changed on disk is read again.
    const wxString first = Boxes()[0];
    // An hour ahead, so the new time differs from the old one even where file times are coarse.
    // The content stays the same, so the time alone must cause the new reading, and only for this
    // one file.
    const wxDateTime later = wxDateTime::Now() + wxTimeSpan::Hours(1);
    ASSERT_TRUE(wxFileName(first).SetTimes(nullptr, &later, nullptr));
    const long before = cache.Decodes();
    ShowProduct();
    EXPECT_EQ(cache.Decodes(), before + 1);
}

