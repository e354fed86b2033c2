/*
 * Lays out exercise sheets as PDF files. TaskSheet and AnswerKey turn a set into a PdfSheet of
 * text blocks; PdfBytes hands that to Layout, which wraps, paginates and draws it into a libharu
 * document, and then reads the saved document back as bytes. WritePdfSheet puts those bytes into a
 * file, and WriteExerciseSheets does so for both sheets. A failure travels up as empty bytes and
 * then as false.
 */
#include "sheets/exercise_pdf.hpp"

#include "analysis/exercises/exercise_files.hpp"
#include "analysis/exercises/exercise_link.hpp"
#include "analysis/exercises/exercise_texts.hpp"
#include "storage/text_file.hpp"

#include <hpdf.h>
#include <qrencode.h>

#include <algorithm>
#include <memory>

namespace gradijent {

namespace {

// A4 in points, and the frame the text stays in.
constexpr float kPageWidth = 595.0f;
constexpr float kPageHeight = 842.0f;
// Distances are in points, and y counts upwards from the foot of the page, as in PDF itself.
constexpr float kMargin = 50.0f;
constexpr float kTitleSize = 12.0f;
constexpr float kBlockGap = 14.0f;
// A task's QR code beside its block, and its link under it in a small fixed font.
constexpr float kQrSize = 78.0f;
constexpr float kQrGap = 10.0f;
constexpr float kLinkSize = 7.0f;
constexpr const char* kLinkLabel = "Provjerite svoj rad: QR kod desno ili veza ispod";

struct QrDeleter {
    void operator()(QRcode* code) const { QRcode_free(code); }
};
using QrCode = std::unique_ptr<QRcode, QrDeleter>;

// HPDF_Doc is itself a pointer, so the unique_ptr below is declared on the type it points to. The
// free runs on every way out of PdfBytes.
struct DocDeleter {
    void operator()(HPDF_Doc doc) const { HPDF_Free(doc); }
};
using Doc = std::unique_ptr<std::remove_pointer_t<HPDF_Doc>, DocDeleter>;

// libharu reports errors through a callback; the status of the save says it again.
void IgnoreError(HPDF_STATUS, HPDF_STATUS, void*) {}

// Writes the sheet downwards through one cursor, y_: it is lowered first and the line is then set
// at the new height. page_ is the page being filled, and NewPage replaces it and resets y_. The
// sheet is held by reference and must outlive the layout.
class Layout {
  public:
    Layout(HPDF_Doc doc, const PdfSheet& sheet)
        : doc_(doc), sheet_(sheet),
          font_(HPDF_GetFont(doc, sheet.monospaced ? "Courier" : "Helvetica", nullptr)),
          titleFont_(HPDF_GetFont(doc, "Helvetica-Bold", nullptr)),
          linkFont_(HPDF_GetFont(doc, "Courier", nullptr)), size_(sheet.monospaced ? 8.0f : 11.0f),
          leading_(size_ * 1.25f) {}

    void Place() {
        // Needed before any block is measured: Wrapped and LinkLines set their font on page_,
        // which is null until now.
        NewPage();
        bool first = true;
        for (std::size_t b = 0; b < sheet_.blocks.size(); ++b) {
            // links may be shorter than blocks or empty; a block without a link gets no code, no
            // label and the full width.
            const std::string link = b < sheet_.links.size() ? sheet_.links[b] : std::string();
            const float qr = link.empty() ? 0.0f : kQrSize;
            std::vector<std::string> block = sheet_.blocks[b];
            if (qr > 0)
                block.emplace_back(kLinkLabel);
            const std::vector<std::string> lines = Wrapped(block, qr > 0 ? qr + kQrGap : 0.0f);
            const std::vector<std::string> linkLines = LinkLines(link);
            const float textHeight = leading_ * static_cast<float>(lines.size());
            // Text and code stand side by side, so the taller one counts, and the link lines come
            // below. Three lines of 13.75 make 41.25, less than the code's 78; with two link lines
            // of 9.1 the block needs 96.2.
            const float height =
                std::max(textHeight, qr) + kLinkSize * 1.3f * static_cast<float>(linkLines.size());
            const float room = y_ - kMargin;
            // A block starts a new page when it fits on one and not in what is left.
            if ((sheet_.pagePerBlock && !first) || (height > room && height <= Usable()))
                NewPage();
            first = false;
            const float top = y_;
            // DrawQr takes the lower left corner, so the code hangs from the block's top and ends
            // at the right margin.
            if (qr > 0)
                DrawQr(link, kPageWidth - kMargin - qr, top - qr, qr);
            for (const std::string& line : lines) {
                // Tested line by line, so a block too tall for one page simply runs on over the
                // next ones.
                if (y_ - leading_ < kMargin)
                    NewPage();
                y_ -= leading_;
                Text(font_, size_, kMargin, y_, line);
            }
            // Where the text ends above the code's lower edge, the cursor drops to that edge, so
            // the link lines do not run into the code.
            if (qr > 0 && y_ > top - qr)
                y_ = top - qr;
            for (const std::string& line : linkLines) {
                if (y_ - kLinkSize * 1.3f < kMargin)
                    NewPage();
                y_ -= kLinkSize * 1.3f;
                Text(linkFont_, kLinkSize, kMargin, y_, line);
            }
            // This may take y_ below the margin; the next block or line then finds no room and
            // opens a page.
            y_ -= kBlockGap;
        }
    }

  private:
    // Gives 842 - 100 - 24 = 718. NewPage leaves 730 above the margin, so a block that passes this
    // limit always fits a fresh page and never leaves an empty one behind.
    static float Usable() { return kPageHeight - 2 * kMargin - 2 * kTitleSize; }

    void NewPage() {
        page_ = HPDF_AddPage(doc_);
        HPDF_Page_SetSize(page_, HPDF_PAGE_SIZE_A4, HPDF_PAGE_PORTRAIT);
        ++pageNumber_;
        Text(titleFont_, kTitleSize, kMargin, kPageHeight - kMargin, sheet_.title);
        Text(font_, 9.0f, kPageWidth / 2 - 20, kMargin / 2,
             "Strana " + std::to_string(pageNumber_));
        y_ = kPageHeight - kMargin - kTitleSize;
    }

    // libharu takes text only between BeginText and EndText, and the rectangles of DrawQr only
    // outside them, so each call closes what it opens. The font is set each time because a new
    // page starts without one.
    void Text(HPDF_Font font, float size, float x, float y, const std::string& text) {
        HPDF_Page_BeginText(page_);
        HPDF_Page_SetFontAndSize(page_, font, size);
        HPDF_Page_TextOut(page_, x, y, text.c_str());
        HPDF_Page_EndText(page_);
    }

    // Lines wider than the frame break at a blank (or anywhere in a long term) and go on
    // indented, so an F(h) of many terms stays readable.
    std::vector<std::string> Wrapped(const std::vector<std::string>& block, float beside) {
        // TextWidth measures in the page's current font, so the font must be set before the loop.
        HPDF_Page_SetFontAndSize(page_, font_, size_);
        const float width = kPageWidth - 2 * kMargin - beside;
        std::vector<std::string> lines;
        for (std::string rest : block) {
            std::string indent;
            while (HPDF_Page_TextWidth(page_, (indent + rest).c_str()) > width) {
                std::size_t fit = rest.size();
                // Shortens the piece until it fits, but never below one character, so each round
                // takes something off rest and the loop ends.
                while (fit > 1 &&
                       HPDF_Page_TextWidth(page_, (indent + rest.substr(0, fit)).c_str()) > width)
                    --fit;
                std::size_t cut = fit;
                // Looks back from the first character that does not fit, over the second half of
                // the piece only: with fit 40 it tries 40 down to 21, and otherwise cuts at 40.
                // The character found opens the next line, so a sign stays with its term.
                for (std::size_t i = fit; i > fit / 2; --i) {
                    const char c = rest[i];
                    if (c == ' ' || c == '+' || c == '-') {
                        cut = i;
                        break;
                    }
                }
                lines.push_back(indent + rest.substr(0, cut));
                rest = rest.substr(cut);
                indent = "        ";
            }
            lines.push_back(indent + rest);
        }
        return lines;
    }

    // The link whole, cut only where the frame ends: no indent enters what is typed.
    std::vector<std::string> LinkLines(const std::string& link) {
        if (link.empty())
            return {};
        HPDF_Page_SetFontAndSize(page_, linkFont_, kLinkSize);
        const float width = kPageWidth - 2 * kMargin;
        std::vector<std::string> lines;
        std::string rest = link;
        while (HPDF_Page_TextWidth(page_, rest.c_str()) > width) {
            std::size_t fit = rest.size();
            while (fit > 1 && HPDF_Page_TextWidth(page_, rest.substr(0, fit).c_str()) > width)
                --fit;
            lines.push_back(rest.substr(0, fit));
            rest = rest.substr(fit);
        }
        lines.push_back(rest);
        return lines;
    }

    // The code's dark modules as filled squares, a row's run of them as one rectangle so
    // no seam shows between them; the page's white is the quiet zone.
    void DrawQr(const std::string& link, float x, float y, float size) {
        // Version 0 lets the library choose the smallest code that holds the link. If it returns
        // null, as for a link too long, the code is left out and the printed link remains.
        const QrCode code(QRcode_encodeString(link.c_str(), 0, QR_ECLEVEL_M, QR_MODE_8, 1));
        if (!code)
            return;
        const int n = code->width;
        const float module = size / static_cast<float>(n);
        const QRcode& modules = *code;
        const auto dark = [&modules, n](int row, int col) {
            // The lowest bit alone tells dark from light; the other bits of the byte describe the
            // module's role.
            return (modules.data[row * n + col] & 1U) != 0;
        };
        HPDF_Page_SetRGBFill(page_, 0, 0, 0);
        for (int row = 0; row < n; ++row) {
            int col = 0;
            while (col < n) {
                if (!dark(row, col)) {
                    ++col;
                    continue;
                }
                const int start = col;
                while (col < n && dark(row, col))
                    ++col;
                // Rows count from the top but y grows upwards, hence size minus row + 1. With 25
                // modules in 78 points each is 3.12 wide, and row 0 has its lower edge at y +
                // 74.88.
                HPDF_Page_Rectangle(page_, x + module * static_cast<float>(start),
                                    y + size - module * static_cast<float>(row + 1),
                                    module * static_cast<float>(col - start), module);
            }
        }
        // The rectangles have only been gathered into one path until here; this one call paints
        // them all.
        HPDF_Page_Fill(page_);
    }

    HPDF_Doc doc_;
    const PdfSheet& sheet_;
    HPDF_Font font_;
    HPDF_Font titleFont_;
    HPDF_Font linkFont_;
    float size_;
    float leading_;
    HPDF_Page page_ = nullptr;
    int pageNumber_ = 0;
    float y_ = 0.0f;
};

} // namespace

std::string PdfBytes(const PdfSheet& sheet) {
    Doc doc(HPDF_New(IgnoreError, nullptr));
    if (!doc)
        return {};
    HPDF_SetCompressionMode(doc.get(), HPDF_COMP_ALL);
    HPDF_SetInfoAttr(doc.get(), HPDF_INFO_TITLE, sheet.title.c_str());
    HPDF_SetInfoAttr(doc.get(), HPDF_INFO_CREATOR, "Gradijent");
    Layout(doc.get(), sheet).Place();
    // The drawing calls above are not checked one by one; an error in them shows in this status.
    if (HPDF_SaveToStream(doc.get()) != HPDF_OK)
        return {};
    std::string bytes(HPDF_GetStreamSize(doc.get()), '\0');
    // Goes in as the room in the buffer and comes back as the number of bytes read, to which the
    // buffer is cut below.
    HPDF_UINT32 size = static_cast<HPDF_UINT32>(bytes.size());
    HPDF_ResetStream(doc.get());
    const HPDF_STATUS read =
        HPDF_ReadFromStream(doc.get(), reinterpret_cast<HPDF_BYTE*>(bytes.data()), &size);
    // Reaching the end of the stream is the normal outcome of reading all of it, so it counts as
    // success.
    if (read != HPDF_OK && read != HPDF_STREAM_EOF)
        return {};
    bytes.resize(size);
    return bytes;
}

PdfSheet TaskSheet(const ExerciseSet& set, const std::string& page) {
    PdfSheet sheet{SheetTitle(set.request), {}, false};
    for (const Exercise& exercise : set.exercises) {
        sheet.blocks.push_back(SheetLines(exercise));
        // Links are added for all blocks or for none, so links[b] belongs to blocks[b].
        if (!page.empty())
            sheet.links.push_back(SheetTaskLink(page, exercise.task));
    }
    return sheet;
}

PdfSheet AnswerKey(const ExerciseSet& set) {
    PdfSheet sheet{KeyTitle(set.request), {}, true};
    // The true selects the fixed-width font, which Layout sets at 8 points instead of 11.
    for (const Exercise& exercise : set.exercises)
        sheet.blocks.push_back(KeyLines(exercise));
    return sheet;
}

bool WritePdfSheet(const PdfSheet& sheet, const std::filesystem::path& path) {
    const std::string bytes = PdfBytes(sheet);
    // Empty bytes mean that the PDF failed; nothing is written then, and a file already at the
    // path stays.
    return !bytes.empty() && WriteFileAtomically(path, bytes);
}

bool WriteExerciseSheets(const ExerciseSet& set, const std::filesystem::path& folder,
                         const std::string& page) {
    // The key is not attempted when the task sheet fails; when only the key fails, the task sheet
    // has already been written.
    return WritePdfSheet(TaskSheet(set, page), folder / kExerciseSheetFile) &&
           WritePdfSheet(AnswerKey(set), folder / kExerciseKeyFile);
}

} // namespace gradijent
