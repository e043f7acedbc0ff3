// asset_gen: draws the placeholder pictures that the manifest lists.
//
//   asset_gen --manifest FILE --out DIR [--jobs N]      every picture, as DIR/<name>
//   asset_gen --manifest FILE --contact-sheet DIR OUT   one PNG showing every picture, named
//   asset_gen --manifest FILE --preview DIR OUT_FOLDER  each character with its parts in place

#include "common/parallel.h"
#include "draw.h"
#include "rig.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

using namespace assetgen;

// NOTE: fontconfig, Pango and GLib keep their caches and type tables for the life of the
// process (Pango's font map is per thread) and cannot hand them back; under LeakSanitizer that
// would fail every build, so those allocations are excused.
extern "C" const char* __lsan_default_suppressions() {
    // LeakSanitizer looks this hook up by its unmangled name, hence extern "C". Each newline-ended
    // entry is a pattern, and a leak is dropped when a frame of its allocation stack matches one.
    return "leak:libfontconfig\nleak:libpango\nleak:libglib\nleak:libgobject\nleak:libharfbuzz\n";
}

extern "C" const char* __lsan_default_options() {
    // Keeps the sanitizer from printing a table of matched suppressions after each run.
    return "print_suppressions=0";
}

namespace {

// Returns 2 so that a caller can write "return usage()", which keeps a bad command line apart from
// the 1 used for failed work.
int usage() {
    std::fprintf(stderr, "usage: asset_gen --manifest FILE --out DIR [--jobs N]\n"
                         "       asset_gen --manifest FILE --contact-sheet DIR OUT.png\n"
                         "       asset_gen --manifest FILE --preview DIR OUT_FOLDER\n");
    return 2;
}

// Draws the entries through runInParallel: the first callback makes one picture and returns its
// error text, the second reports an error with the entry's manifest line. One bad picture
// therefore doesn't end the callback for the others, but any failure turns the result into 1.
int generate(const Manifest& manifest, const std::string& out, unsigned jobs) {
    std::error_code made;
    std::filesystem::create_directories(out, made);
    // A directory that already exists is no error here, so repeated runs into the same folder
    // work.
    if (made) {
        std::fprintf(stderr, "asset_gen: cannot make %s: %s\n", out.c_str(), made.message().c_str());
        return 1;
    }
    const auto start = std::chrono::steady_clock::now();
    const int failures = tools::runInParallel(
        manifest.images.size(), jobs,
        [&](std::size_t i) {
            // Jobs share only the const manifest; error, surface and path are local to each call.
            // parseManifest refuses duplicate names, so two jobs don't write to the same name.
            const ImageEntry& entry = manifest.images[i];
            std::string error;
            cairo_surface_t* surface = renderEntry(manifest, entry, &error);
            if (surface) {
                const std::string path = out + "/" + entry.name;
                if (cairo_surface_write_to_png(surface, path.c_str()) != CAIRO_STATUS_SUCCESS)
                    error = "cannot write " + path;
                // The surface returned by renderEntry belongs to this job and is released even
                // when the write failed.
                cairo_surface_destroy(surface);
            }
            return error;
        },
        [&](std::size_t i, const std::string& error) {
            const ImageEntry& entry = manifest.images[i];
            std::fprintf(stderr, "asset_gen: %s (manifest line %d): %s\n", entry.name.c_str(), entry.line,
                         error.c_str());
        });
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("asset_gen: %zu pictures in %.2f s%s\n", manifest.images.size(), seconds,
                failures ? " with errors" : "");
    return failures ? 1 : 0;
}

// Paints light and dark squares so that transparent parts of a picture show. A square is dark when
// column plus row is odd: offset (10, 0) gives 1 + 0, dark, and (10, 10) gives 2, light. The min
// calls trim the last squares when the area is no multiple of 10.
void checker(cairo_t* cr, double x, double y, double w, double h) {
    const double s = 10;
    for (double yy = 0; yy < h; yy += s)
        for (double xx = 0; xx < w; xx += s) {
            const bool dark = (static_cast<int>(xx / s) + static_cast<int>(yy / s)) % 2;
            cairo_rectangle(cr, x + xx, y + yy, std::min(s, w - xx), std::min(s, h - yy));
            cairo_set_source_rgb(cr, dark ? 0.78 : 0.9, dark ? 0.78 : 0.9, dark ? 0.8 : 0.92);
            cairo_fill(cr);
        }
}

int contactSheet(const Manifest& manifest, const std::string& dir, const std::string& out) {
    const int cellW = 210, cellH = 200, columns = 16, picW = 190, picH = 150;
    const int count = static_cast<int>(manifest.images.size());
    // Rounds up so that a part-filled last row gets space: 16 pictures give 31 / 16 = 1 row, 17
    // give 32 / 16 = 2.
    const int rows = (count + columns - 1) / columns;
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, columns * cellW, rows * cellH);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    int missing = 0;
    for (int i = 0; i < count; ++i) {
        const ImageEntry& entry = manifest.images[i];
        // Index 17 is column 1, row 1, so its picture area starts at x = 220, y = 208. The 10
        // units on the left leave 10 on the right of a 210 wide cell, and the space under the 150
        // high area holds the two captions.
        const double x = (i % columns) * cellW + 10, y = (i / columns) * cellH + 8;
        checker(cr, x, y, picW, picH);
        const std::string path = dir + "/" + entry.name;
        // Cairo returns a surface object even when the file can't be read, with the failure in its
        // status. That is why the status is tested instead of the pointer, and why both branches
        // share one destroy.
        cairo_surface_t* pic = cairo_image_surface_create_from_png(path.c_str());
        if (cairo_surface_status(pic) == CAIRO_STATUS_SUCCESS) {
            const double w = cairo_image_surface_get_width(pic), h = cairo_image_surface_get_height(pic);
            // Shrinks to fit but never enlarges. A 768 x 1024 picture gets min(190 / 768, 150 /
            // 1024), about 0.146, and is drawn about 112 x 150, centred in the area.
            const double s = std::min(1.0, std::min(picW / w, picH / h));
            // Without the save and restore pair, the move and scale of this cell would carry over
            // into the next ones.
            cairo_save(cr);
            cairo_translate(cr, x + (picW - w * s) / 2, y + (picH - h * s) / 2);
            cairo_scale(cr, s, s);
            cairo_set_source_surface(cr, pic, 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
        } else {
            // A missing picture is framed and counted but leaves the exit status alone; that
            // follows the sheet's own write.
            ++missing;
            cairo_set_source_rgb(cr, 0.9, 0.1, 0.1);
            cairo_rectangle(cr, x, y, picW, picH);
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
        }
        cairo_surface_destroy(pic);
        TextStyle name;
        name.color = {0.1, 0.1, 0.15, 1};
        name.bold = false;
        fitText(cr, entry.name, x + picW / 2.0, y + picH + 14, picW, 14, name);
        name.color = {0.4, 0.4, 0.5, 1};
        fitText(cr, std::to_string(entry.width) + " x " + std::to_string(entry.height), x + picW / 2.0,
                y + picH + 31, picW * 0.5, 12, name);
    }
    cairo_destroy(cr);
    const bool ok = cairo_surface_write_to_png(sheet, out.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(sheet);
    // The temporary string behind the missing count lives until printf returns, so its c_str() may
    // be passed directly but not stored.
    std::printf("asset_gen: contact sheet of %d pictures%s written to %s\n", count,
                missing ? (" (" + std::to_string(missing) + " missing, framed in red)").c_str() : "",
                out.c_str());
    return ok ? 0 : 1;
}

// One picture per rig: every picture placed on that rig, in manifest order, at its place.
int preview(const Manifest& manifest, const std::string& dir, const std::string& outDir) {
    std::error_code made;
    std::filesystem::create_directories(outDir, made);
    for (const auto& [name, rigDef] : manifest.rigs) {
        const auto canvas = numbers(rigDef.params, "canvas", {768, 1024});
        cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(canvas[0]),
                                                            static_cast<int>(canvas[1]));
        cairo_t* cr = cairo_create(sheet);
        cairo_set_source_rgb(cr, 0.85, 0.9, 0.95);
        cairo_paint(cr);
        int placed = 0;
        // Later entries paint over earlier ones, so the order of manifest lines decides which part
        // lies in front.
        for (const ImageEntry& entry : manifest.images) {
            if (text(entry.params, "rig") != name || text(entry.params, "frame") == "tile" ||
                text(entry.params, "preview") == "0")
                continue;
            const auto at = numbers(entry.params, "at");
            // An entry needs exactly two numbers in "at" to have a place; others are left out.
            if (at.size() != 2) continue;
            cairo_surface_t* pic = cairo_image_surface_create_from_png((dir + "/" + entry.name).c_str());
            if (cairo_surface_status(pic) == CAIRO_STATUS_SUCCESS) {
                ++placed;
                const auto sc = numbers(entry.params, "scale", {1, 1});
                // A single number scales both axes: "0.5" gives 0.5 and 0.5, while "1,0.5"
                // squeezes only the height.
                const double sx = sc[0], sy = sc.size() > 1 ? sc[1] : sc[0];
                // `at2`: the same picture placed a second time (the eye balls), mirrored if asked.
                const auto at2 = numbers(entry.params, "at2");
                for (int copy = 0; copy < (at2.size() == 2 ? 2 : 1); ++copy) {
                    const double px = copy ? at2[0] : at[0], py = copy ? at2[1] : at[1];
                    const double mirror = copy && text(entry.params, "mirror2") == "1" ? -1 : 1;
                    cairo_save(cr);
                    // Manifest positions count y upwards from the bottom edge, cairo counts
                    // downwards from the top. On a 1024 high canvas, at=300,200 lands at (300,
                    // 824).
                    cairo_translate(cr, px, canvas[1] - py);
                    // The origin already sits on the placement point, so a negative x scale
                    // mirrors the picture about its own centre without moving it.
                    cairo_scale(cr, sx * mirror, sy);
                    // Centres the picture on the origin, using the size from the manifest and not
                    // that of the PNG read.
                    cairo_set_source_surface(cr, pic, -entry.width / 2.0, -entry.height / 2.0);
                    cairo_paint(cr);
                    cairo_restore(cr);
                }
            }
            cairo_surface_destroy(pic);
        }
        cairo_destroy(cr);
        if (placed == 0) { // a rig drawn only into the skeleton page has nothing to preview
            cairo_surface_destroy(sheet);
            continue;
        }
        const std::string out = outDir + "/preview_" + name + ".png";
        cairo_surface_write_to_png(sheet, out.c_str());
        cairo_surface_destroy(sheet);
        std::printf("asset_gen: %s\n", out.c_str());
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::string manifestPath, out, sheetDir, sheetOut, previewDir, previewOut;
    // hardware_concurrency may return 0 when the count is unknown, so the result is held between 1
    // and 8: 0 gives 1, 4 gives 4, 32 gives 8.
    unsigned jobs = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument as the option's value and advances i, so the loop doesn't see it
        // again as an option. Returns false when the command line ends first.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
        if (arg == "--manifest") {
            if (!value(manifestPath)) return usage();
        } else if (arg == "--out") {
            if (!value(out)) return usage();
        } else if (arg == "--jobs") {
            std::string n;
            if (!value(n)) return usage();
            // An explicit count isn't held to 8. Text that atoi can't read gives 0, which becomes
            // 1.
            jobs = std::max(1, std::atoi(n.c_str()));
        } else if (arg == "--contact-sheet") {
            // The || evaluates left to right, so the folder is read before the output name.
            if (!value(sheetDir) || !value(sheetOut)) return usage();
        } else if (arg == "--preview") {
            if (!value(previewDir) || !value(previewOut)) return usage();
        } else
            return usage();
    }
    if (manifestPath.empty()) return usage();
    std::string error;
    const auto manifest = loadManifest(manifestPath, &error);
    if (!manifest) {
        std::fprintf(stderr, "asset_gen: %s\n", error.c_str());
        return 1;
    }
    // Without its fonts a label would come out as boxes or in another script's font.
    if (const std::string missing = missingLabelFont(); !missing.empty()) {
        std::fprintf(stderr, "asset_gen: %s\n", missing.c_str());
        return 1;
    }
    int status = 0;
    // The modes can be combined in one call. Generating comes first so that the sheet and the
    // preview can read pictures just written; |= keeps an earlier failure when a later step
    // succeeds.
    if (!out.empty()) status |= generate(*manifest, out, jobs);
    if (!sheetDir.empty()) status |= contactSheet(*manifest, sheetDir, sheetOut);
    if (!previewDir.empty()) status |= preview(*manifest, previewDir, previewOut);
    if (out.empty() && sheetDir.empty() && previewDir.empty()) return usage();
    // Frees cairo's global caches, so it must stay after the last cairo call, when contexts and
    // surfaces have been destroyed.
    cairo_debug_reset_static_data();
    return status;
}
