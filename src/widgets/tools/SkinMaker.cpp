// Build tool: makes the skins' pictures from the picture table into <out>/Skins/<skin>/, and the
// fixed pictures that no skin changes into <out>/StaticImages/ and <out>/images/.
//   skinmaker <table> <tango folder> <drawings folder> <rsvg-convert> <out folder> <cache folder>
// Tango PNGs are taken as they are when one exists at the size; SVGs (Tango's and ours) are
// rasterised by rsvg-convert, and each rasterisation is kept in the cache folder under the digest
// of its SVG text and size, so a build after a change redraws only what changed.
#include "foundation/ImageFit.h"
#include "foundation/Md5Digest.h"
#include "widgets/tools/SkinTable.h"

#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/regex.h>
#include <wx/utils.h>

#include <cstdio>
#include <map>

namespace {
// Percentages for ChangeLightness, where 100 changes nothing, 200 is white and 0 is black. A
// channel of 100 becomes about 139 with the first and 80 with the second.
const int kLighter = 125;
const int kDarker = 80;
// Default_Free's drawings: the same pictures a third of the way round the colour wheel.
const double kFreeHue = 1.0 / 3.0;

// The finished pictures of one table row: pro also serves Default_Basic and the fixed folders,
// free serves Default_Free alone. Main keeps them by name so that later rows can start from them.
struct Made
{
    wxImage pro;
    wxImage free;
    bool drawn = false;
};

class SkinMaker
{
public:
    SkinMaker(wxString tango, wxString drawings, wxString rsvg, wxString cache)
        : m_tango(std::move(tango)), m_drawings(std::move(drawings)), m_rsvg(std::move(rsvg)), m_cache(std::move(cache))
    {
    }

    // Gets the row's starting picture, brings it to the row's size and then applies the steps in
    // the order written. Returns false when there is no valid starting picture; earlier must
    // already hold any row that this one is made from.
    bool Make(const SkinPictureRow &row, Made &made, const std::map<wxString, Made> &earlier)
    {
        switch (row.source) {
        case SkinPictureRow::Source::Tango:
            made.pro = Tango(row.origin, row.width, row.height);
            made.free = made.pro;
            break;
        case SkinPictureRow::Source::Drawing:
            made.pro = Drawing(row);
            made.free = made.pro.Copy();
            // The angle is a fraction of a full turn, so a pure red at 0 degrees becomes a pure
            // green at 120. Greys have no hue and stay as they are.
            made.free.RotateHue(kFreeHue);
            made.drawn = true;
            break;
        case SkinPictureRow::Source::Picture:
            // The copy already has the earlier row's size and steps, and this row's steps come on
            // top. The table reader has refused names that no earlier row makes, so at() finds the
            // entry.
            made = earlier.at(row.origin);
            break;
        }
        if (!made.pro.IsOk())
            return false;
        for (wxImage *image : {&made.pro, &made.free}) {
            // A picture that already has the right size is not resampled, which would only blur
            // it. In practice this scales pictures taken from another row, such as a 32x32 one
            // reused at 16x16.
            if (image->GetWidth() != row.width || image->GetHeight() != row.height)
                *image = image->Scale(row.width, row.height, wxIMAGE_QUALITY_HIGH);
            for (SkinPictureRow::Step step : row.steps)
                *image = Apply(*image, step);
        }
        return true;
    }

private:
    static wxImage Apply(const wxImage &image, SkinPictureRow::Step step)
    {
        switch (step) {
        case SkinPictureRow::Step::Grey: return MakeGreyImage(image);
        case SkinPictureRow::Step::Lighter: return image.ChangeLightness(kLighter);
        case SkinPictureRow::Step::Darker: return image.ChangeLightness(kDarker);
        }
        return image;
    }

    wxImage Tango(const wxString &icon, int width, int height)
    {
        // For the icon "actions/edit-cut" at 32 by 32 this is 32x32/actions/edit-cut.png under the
        // Tango folder. A size that is not square, or has no such file, is drawn from
        // scalable/actions/edit-cut.svg.
        const wxString png = wxString::Format("%s/%dx%d/%s.png", m_tango, width, height, icon);
        if (width == height && wxFileName::FileExists(png))
            return wxImage(png, wxBITMAP_TYPE_PNG);
        return Rasterise(ReadText(m_tango + "/scalable/" + icon + ".svg"), width, height);
    }

    wxImage Drawing(const SkinPictureRow &row)
    {
        wxString svg = ReadText(m_drawings + "/" + row.origin);
        // The row's own values must go in first, since the pattern below turns every placeholder
        // it still finds into "none".
        for (const auto &v : row.values)
            svg.Replace("{{" + v.first + "}}", v.second);
        // A key the row does not give reads "none": a part shown only on request stays hidden.
        wxRegEx("\\{\\{[a-z]+\\}\\}").ReplaceAll(&svg, "none");
        return Rasterise(svg, row.width, row.height);
    }

    // A file that cannot be opened gives an empty text after the message. Rasterise answers that
    // with an invalid image, and Make then fails the row.
    static wxString ReadText(const wxString &path)
    {
        wxFFile file(path, "rb");
        wxString text;
        if (!file.IsOpened() || !file.ReadAll(&text, wxConvUTF8))
            std::fprintf(stderr, "skinmaker: cannot read %s\n", static_cast<const char *>(path.utf8_str()));
        return text;
    }

    wxImage Rasterise(const wxString &svg, int width, int height)
    {
        if (svg.empty())
            return wxImage();
        // The placeholders are already filled in, so one drawing in two colours gets two keys, and
        // the "@32x32" at the end does the same for two sizes.
        const std::string key = Md5HexText(std::string(svg.utf8_str()) + wxString::Format("@%dx%d", width, height).ToStdString());
        const wxString png = m_cache + "/" + key + ".png";
        if (!wxFileName::FileExists(png)) {
            const wxString source = m_cache + "/" + key + ".svg";
            wxFFile out(source, "wb");
            if (!out.IsOpened() || !out.Write(svg, wxConvUTF8) || !out.Close())
                return wxImage();
            // The argument list holds bare pointers into these strings, so they must be named
            // variables that live until the command has ended.
            const wxString w = wxString::Format("%d", width), h = wxString::Format("%d", height);
            // The converter writes under a temporary name and the file is renamed only after
            // success. A run that is cut short thus leaves no half-written PNG that a later build
            // would take for a finished one.
            const wxString partial = png + ".part";
            const wchar_t *argv[] = {m_rsvg.wc_str(), L"-w", w.wc_str(), L"-h", h.wc_str(), L"-f", L"png",
                                     L"-o", partial.wc_str(), source.wc_str(), nullptr};
            // A synchronous run returns the program's exit code, or -1 when it could not be
            // started, so anything but 0 is a failure. No events are dispatched meanwhile, as this
            // tool has no event loop.
            if (wxExecute(argv, wxEXEC_SYNC | wxEXEC_NOEVENTS) != 0 || !wxRenameFile(partial, png)) {
                std::fprintf(stderr, "skinmaker: %s could not rasterise %s\n", static_cast<const char *>(m_rsvg.utf8_str()),
                             static_cast<const char *>(source.utf8_str()));
                return wxImage();
            }
            // Reached only after success: after a failure the SVG stays in the cache, where the
            // file named in the message can be examined.
            wxRemoveFile(source);
        }
        return wxImage(png, wxBITMAP_TYPE_PNG);
    }

    wxString m_tango, m_drawings, m_rsvg, m_cache;
};

// Creating a folder that exists already counts as success, so this can be called for each picture
// without a check.
bool Save(const wxImage &image, const wxString &folder, const wxString &name)
{
    return wxFileName::Mkdir(folder, 0755, wxPATH_MKDIR_FULL) && image.SaveFile(folder + "/" + name, wxBITMAP_TYPE_PNG);
}
}

int main(int argc, char **argv)
{
    wxInitializer init(argc, argv);
    // Seven counts the program's own name and the six arguments. Wrong usage exits with 2, a
    // failure in the work with 1.
    if (!init.IsOk() || argc != 7) {
        std::fprintf(stderr, "usage: skinmaker <table> <tango> <drawings> <rsvg-convert> <out> <cache>\n");
        return 2;
    }
    wxInitAllImageHandlers();
    wxLog::SetLogLevel(wxLOG_Error);
    std::vector<SkinPictureRow> rows;
    wxString error;
    if (!ReadSkinTable(argv[1], rows, error)) {
        std::fprintf(stderr, "skinmaker: %s: %s\n", argv[1], static_cast<const char *>(error.utf8_str()));
        return 1;
    }
    const wxString out = wxString(argv[5]) + "/Skins";
    // The output folders are emptied before the work, so a picture whose row has left the table
    // does not linger. The cache folder is kept, as it saves the redrawing.
    for (const char *folder : {"/StaticImages", "/images"})
        wxFileName::Rmdir(wxString(argv[5]) + folder, wxPATH_RMDIR_RECURSIVE);
    const wxString cache = argv[6];
    wxFileName::Rmdir(out, wxPATH_RMDIR_RECURSIVE);
    wxFileName::Mkdir(cache, 0755, wxPATH_MKDIR_FULL);
    SkinMaker maker(argv[2], argv[3], argv[4], cache);
    std::map<wxString, Made> made;
    // Rows must be handled in table order, because a row may be made from the result of one above
    // it. The first failure ends the build.
    for (const SkinPictureRow &row : rows) {
        Made picture;
        if (!maker.Make(row, picture, made)) {
            std::fprintf(stderr, "skinmaker: line %d: cannot make %s\n", row.line,
                         static_cast<const char *>(row.name.utf8_str()));
            return 1;
        }
        // A fixed picture is written once, in its own folder. Any other goes to Default_Pro and
        // Default_Free, and to Default_Basic too unless the row says "nobasic".
        bool saved = !row.fixedFolder.empty() ? Save(picture.pro, wxString(argv[5]) + "/" + row.fixedFolder, row.name)
                                  : Save(picture.pro, out + "/Default_Pro", row.name) &&
                                        Save(picture.free, out + "/Default_Free", row.name) &&
                                        (!row.inBasic || Save(picture.pro, out + "/Default_Basic", row.name));
        if (!saved) {
            std::fprintf(stderr, "skinmaker: cannot write %s\n", static_cast<const char *>(row.name.utf8_str()));
            return 1;
        }
        made[row.name] = picture;
    }
    return 0;
}
