/*
 * Turns an SVG file into trimmed pictures. LoadSheet parses the XML, FindPictures walks the tree
 * and edits the canvas rectangles in place, and the edited tree is written back to text for a
 * Renderer, which hands it to librsvg. For each picture the Renderer first measures a box and then
 * draws that one group into a pixmap of the box's size, which is trimmed to its ink. Measuring and
 * drawing share one viewport, so the coordinates of the box hold for the drawing too.
 */
#include "bake/sheet.h"

#include <fmt/format.h>
#include <librsvg/rsvg.h>
#include <pugixml.hpp>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>

#include "bake/error.h"

namespace bake {
namespace {

constexpr std::string_view kPictureSuffix = ".png";
constexpr std::string_view kCanvasClass = "canvas";
// Given to canvas rectangles that have no id, so their geometry can be asked for.
constexpr std::string_view kCanvasIdPrefix = "moldacre-canvas-";

// Lets unique_ptr own a GObject reference. unique_ptr skips its deleter for a null pointer, so
// g_object_unref is not called on one.
struct GObjectDeleter {
    void operator()(void* object) const { g_object_unref(object); }
};
template <class T>
using GPtr = std::unique_ptr<T, GObjectDeleter>;

// Owns the error that a GLib-style call may fill in. The destructor frees it, so the throws below
// format the message into their own string while the holder is still alive.
struct GErrorHolder {
    GError* error = nullptr;
    ~GErrorHolder() {
        if (error) g_error_free(error);
    }
    std::string Message() const { return error ? error->message : "unknown error"; }
};

bool EndsWith(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

bool HasClass(const pugi::xml_node& node, std::string_view wanted) {
    // Splits the attribute at whitespace, so "canvas wide" matches "canvas" but "canvases" does
    // not. A node without the attribute reads as an empty string and has no classes.
    std::istringstream classes(node.attribute("class").value());
    std::string c;
    while (classes >> c)
        if (c == wanted) return true;
    return false;
}

struct PictureSource {
    std::string name;
    std::string canvasId;  // empty when the box comes from the ink
};

// Finds the picture groups and marks their canvas rectangles: given an id when they lack one, and never drawn.
std::vector<PictureSource> FindPictures(pugi::xml_document& doc, const std::string& sheet) {
    std::vector<PictureSource> found;
    std::map<std::string, int> seen;
    int canvasCount = 0;
    std::vector<pugi::xml_node> stack{doc.document_element()};
    while (!stack.empty()) {
        pugi::xml_node node = stack.back();
        stack.pop_back();
        // Children in reverse so that pictures come out in document order.
        for (pugi::xml_node child = node.last_child(); child; child = child.previous_sibling())
            if (child.type() == pugi::node_element) stack.push_back(child);
        // The children are already on the stack here, so groups nested inside a skipped node are
        // still visited.
        if (std::string_view(node.name()) != "g") continue;
        const std::string id = node.attribute("id").value();
        if (!EndsWith(id, kPictureSuffix)) continue;
        if (seen[id]++ > 0) throw Error(fmt::format("sheet {}: the picture {} is drawn twice", sheet, id));
        PictureSource source{id, {}};
        for (pugi::xml_node child : node.children("rect")) {
            if (!HasClass(child, kCanvasClass)) continue;
            pugi::xml_attribute childId = child.attribute("id");
            if (!childId)
                childId = child.append_attribute("id") = fmt::format("{}{}", kCanvasIdPrefix, canvasCount++).c_str();
            source.canvasId = childId.value();
            // Inline style outranks the sheet's own rules: the box is never part of the picture.
            pugi::xml_attribute style = child.attribute("style");
            if (!style) style = child.append_attribute("style");
            // Appended last because, within one style attribute, the later declaration of a
            // property wins.
            style = (std::string(style.value()) + ";fill:none;stroke:none").c_str();
            break;
        }
        found.push_back(std::move(source));
    }
    return found;
}

// One sheet opened for drawing: the boxes of its pictures, and each picture alone.
class Renderer {
public:
    Renderer(const std::string& path, const std::string& sheet, const std::string& svgText) : sheet_(sheet) {
        // The base file lets librsvg resolve relative references from the sheet's own location.
        // The stream reads svgText without copying it, which works because the synchronous load is
        // over before the constructor returns.
        GPtr<GFile> base(g_file_new_for_path(path.c_str()));
        GPtr<GInputStream> stream(
            g_memory_input_stream_new_from_data(svgText.data(), static_cast<gssize>(svgText.size()), nullptr));
        GErrorHolder err;
        handle_.reset(
            rsvg_handle_new_from_stream_sync(stream.get(), base.get(), RSVG_HANDLE_FLAGS_NONE, nullptr, &err.error));
        if (!handle_) throw Error(fmt::format("sheet {}: {}", sheet, err.Message()));
        // Set before the viewport is worked out, since sizes in physical units become pixels by
        // this resolution.
        rsvg_handle_set_dpi(handle_.get(), kPixelsPerInch);
        viewport_ = DocumentViewport();
    }

    // The picture's box in document units, from its canvas or its ink.
    IntRect Box(const PictureSource& picture) const {
        if (!picture.canvasId.empty()) {
            // The logical rectangle ignores fill and stroke, so it is still there for a canvas
            // that FindPictures made invisible.
            const RsvgRectangle r = Geometry(picture.name, picture.canvasId, /*ink=*/false);
            // Rounds the edges and not the size, so that boxes sharing an edge still meet: x 10.4
            // with width 20.2 has edges 10 and 31, hence width 21.
            const int x0 = static_cast<int>(std::lround(r.x));
            const int y0 = static_cast<int>(std::lround(r.y));
            return {x0, y0, static_cast<int>(std::lround(r.x + r.width)) - x0,
                    static_cast<int>(std::lround(r.y + r.height)) - y0};
        }
        const RsvgRectangle r = Geometry(picture.name, picture.name, /*ink=*/true);
        if (r.width <= 0 || r.height <= 0) return {};
        // Rounds outwards so that partly covered pixels stay inside: ink from 10.2 to 15.3 gives x
        // 10 and width 6.
        const int x0 = static_cast<int>(std::floor(r.x));
        const int y0 = static_cast<int>(std::floor(r.y));
        return {x0, y0, static_cast<int>(std::ceil(r.x + r.width)) - x0,
                static_cast<int>(std::ceil(r.y + r.height)) - y0};
    }

    Pixmap Render(const std::string& name, const IntRect& box) const {
        Pixmap pixmap(box.w, box.h);
        if (pixmap.Empty()) return pixmap;
        ContextPtr cr = pixmap.Draw();
        // Brings the box's corner to pixel 0,0 of the pixmap.
        cairo_translate(cr.get(), -box.x, -box.y);
        GErrorHolder err;
        const std::string ref = "#" + name;
        if (!rsvg_handle_render_layer(handle_.get(), cr.get(), ref.c_str(), &viewport_, &err.error))
            throw Error(fmt::format("sheet {}, picture {}: {}", sheet_, name, err.Message()));
        return pixmap;
    }

private:
    static constexpr double kPixelsPerInch = 96.0;

    // A viewport in which one user unit is one pixel at the document's own origin.
    RsvgRectangle DocumentViewport() const {
        gboolean hasWidth = FALSE, hasHeight = FALSE, hasViewBox = FALSE;
        RsvgLength width, height;
        RsvgRectangle viewBox;
        rsvg_handle_get_intrinsic_dimensions(handle_.get(), &hasWidth, &width, &hasHeight, &height, &hasViewBox,
                                             &viewBox);
        // A viewBox wins over width and height: with a viewBox of 0 0 1920 1080 and a width of 960
        // the viewport is still 1920 by 1080, so one unit stays one pixel.
        if (hasViewBox) return viewBox;
        double w = 0, h = 0;
        if (rsvg_handle_get_intrinsic_size_in_pixels(handle_.get(), &w, &h) && w > 0 && h > 0) return {0, 0, w, h};
        return {0, 0, kFallbackSize, kFallbackSize};
    }
    static constexpr double kFallbackSize = 2048.0;

    RsvgRectangle Geometry(const std::string& picture, const std::string& id, bool ink) const {
        RsvgRectangle inkRect{}, logicalRect{};
        GErrorHolder err;
        const std::string ref = "#" + id;
        if (!rsvg_handle_get_geometry_for_layer(handle_.get(), ref.c_str(), &viewport_, &inkRect, &logicalRect,
                                                &err.error))
            throw Error(fmt::format("sheet {}, picture {}: {}", sheet_, picture, err.Message()));
        return ink ? inkRect : logicalRect;
    }

    std::string sheet_;
    GPtr<RsvgHandle> handle_;
    RsvgRectangle viewport_{};
};

}  // namespace

std::string SheetName(const std::string& path) { return std::filesystem::path(path).stem().string(); }

Sheet LoadSheet(const std::string& path) {
    Sheet sheet{SheetName(path), {}};
    pugi::xml_document doc;
    // The doctype is not kept by default; keeping it carries any entities declared there into the
    // text saved below.
    const pugi::xml_parse_result parsed = doc.load_file(path.c_str(), pugi::parse_default | pugi::parse_doctype);
    if (!parsed)
        throw Error(fmt::format("sheet {} ({}): {} at byte {}", sheet.name, path, parsed.description(), parsed.offset));
    const std::vector<PictureSource> sources = FindPictures(doc, sheet.name);
    std::ostringstream text;
    // Must follow FindPictures, so that librsvg sees the added ids and styles. Raw format adds no
    // indentation to the text.
    doc.save(text, "", pugi::format_raw);
    const Renderer renderer(path, sheet.name, text.str());

    for (const PictureSource& source : sources) {
        const IntRect box = renderer.Box(source);
        Picture picture{source.name, std::max(box.w, 0), std::max(box.h, 0), {}, !source.canvasId.empty(), {}};
        const Pixmap full = renderer.Render(source.name, box);
        picture.trim = full.InkBounds();
        // A wholly transparent picture keeps its box size but has an empty trim and no pixels.
        if (!picture.trim.Empty()) picture.pixels = full.Crop(picture.trim);
        sheet.pictures.push_back(std::move(picture));
    }
    return sheet;
}

}  // namespace bake
