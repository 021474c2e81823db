#include "platform/content/picture_limits.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <optional>
#include <system_error>
#include <vector>

namespace engine {

namespace {

using Matrix = std::array<double, 6>;  // a b c d e f, as in SVG's matrix()
constexpr Matrix kIdentity{1, 0, 0, 1, 0, 0};
constexpr double kPi = 3.14159265358979323846;

Matrix multiply(const Matrix& m, const Matrix& n) {
    return {m[0] * n[0] + m[2] * n[1],        m[1] * n[0] + m[3] * n[1],
            m[0] * n[2] + m[2] * n[3],        m[1] * n[2] + m[3] * n[3],
            m[0] * n[4] + m[2] * n[5] + m[4], m[1] * n[4] + m[3] * n[5] + m[5]};
}

// How much the matrix can lengthen a path, and that over how little it can shrink a dash: the
// rasteriser scales dash patterns by an average of the two axes, which is never below the
// smallest stretch.
struct Stretch {
    double largest = 1, overSmallest = 1;
};
Stretch stretch(const Matrix& m) {
    const double s = m[0] * m[0] + m[1] * m[1] + m[2] * m[2] + m[3] * m[3];
    const double det = std::abs(m[0] * m[3] - m[1] * m[2]);
    const double root = std::sqrt(std::max(0.0, s * s - 4 * det * det));
    const double largest = std::sqrt((s + root) / 2);
    const double smallest = std::sqrt(std::max(0.0, (s - root) / 2));
    if (!std::isfinite(largest)) return {HUGE_VAL, HUGE_VAL};
    if (smallest <= 0) return {largest, largest > 0 ? HUGE_VAL : 0};
    return {largest, largest / smallest};
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The largest magnitude of any number read while one picture is measured: geometry the
// rasteriser's floats cannot hold sends its scanlines off its memory.
thread_local double* largestRead = nullptr;

// Numbers as SVG writes them: "1.5.5" is two, "1-2" is two, signs and exponents allowed.
class NumberReader {
  public:
    explicit NumberReader(std::string_view s) : s_(s) {}

    void skipSeparators() {
        while (i_ < s_.size() && (isSpace(s_[i_]) || s_[i_] == ',')) ++i_;
    }
    bool atEnd() {
        skipSeparators();
        return i_ >= s_.size();
    }
    char peek() {
        skipSeparators();
        return i_ < s_.size() ? s_[i_] : '\0';
    }
    void skip() { ++i_; }
    bool startsNumber() {
        const char c = peek();
        return isDigit(c) || c == '.' || c == '-' || c == '+';
    }
    std::optional<double> number() {
        skipSeparators();
        std::size_t j = i_;
        const bool negative = j < s_.size() && s_[j] == '-';
        if (j < s_.size() && (s_[j] == '-' || s_[j] == '+')) ++j;
        // Digits become a double as they come: the limits need magnitudes, not exact values,
        // and this reads the same in any locale and any standard library.
        double value = 0;
        int scale = 0, digits = 0;
        for (; j < s_.size() && isDigit(s_[j]); ++j, ++digits) value = value * 10 + (s_[j] - '0');
        if (j < s_.size() && s_[j] == '.') {
            for (++j; j < s_.size() && isDigit(s_[j]); ++j, ++digits, --scale)
                value = value * 10 + (s_[j] - '0');
        }
        if (digits == 0) return std::nullopt;
        if (j < s_.size() && (s_[j] == 'e' || s_[j] == 'E')) {
            std::size_t k = j + 1;
            const bool down = k < s_.size() && s_[k] == '-';
            if (k < s_.size() && (s_[k] == '-' || s_[k] == '+')) ++k;
            if (k < s_.size() && isDigit(s_[k])) {
                int exponent = 0;
                for (j = k; j < s_.size() && isDigit(s_[j]); ++j)
                    exponent = std::min(exponent * 10 + (s_[j] - '0'), 100'000);
                scale += down ? -exponent : exponent;
            }
        }
        i_ = j;
        if (std::isfinite(value) && value != 0)
            value *= std::pow(10.0, std::clamp(scale, -100'000, 100'000));
        if (largestRead) *largestRead = std::max(*largestRead, std::abs(value));
        return negative ? -value : value;
    }
    // An arc's flags are single digits that may run together ("a1 1 0 011 1").
    std::optional<double> flag() {
        const char c = peek();
        if (c != '0' && c != '1') return std::nullopt;
        ++i_;
        return c - '0';
    }

  private:
    std::string_view s_;
    std::size_t i_ = 0;
};

struct Point {
    double x = 0, y = 0;
};
double distance(Point a, Point b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

// Length bound (along control points) and segment count of one path's data.
struct PathFigures {
    double length = 0;
    std::size_t segments = 0;
};

// The arc's ellipse as the rasteriser draws it: radii too small to reach the end point grow
// until they do. Its whole perimeter bounds any part of it.
double arcLengthBound(Point from, Point to, double rx, double ry, double angleDeg) {
    rx = std::abs(rx), ry = std::abs(ry);
    const double chord = distance(from, to);
    if (rx <= 0 || ry <= 0) return chord;
    const double a = angleDeg * kPi / 180, c = std::cos(a), s = std::sin(a);
    const double dx = (from.x - to.x) / 2, dy = (from.y - to.y) / 2;
    const double x1 = c * dx + s * dy, y1 = -s * dx + c * dy;
    const double lambda = x1 * x1 / (rx * rx) + y1 * y1 / (ry * ry);
    if (lambda > 1) rx *= std::sqrt(lambda), ry *= std::sqrt(lambda);
    return std::max(chord, 2 * kPi * std::max(rx, ry));
}

PathFigures measurePath(std::string_view d) {
    PathFigures f;
    NumberReader r(d);
    Point cur, start, lastControl;
    char command = '\0', previous = '\0';
    std::array<double, 7> v{};
    while (!r.atEnd()) {
        if (!r.startsNumber()) {
            command = r.peek();
            r.skip();
            if (command == 'z' || command == 'Z') {
                f.length += distance(cur, start);
                ++f.segments;
                cur = lastControl = start;
                previous = command;
                continue;
            }
        }
        const char lower = static_cast<char>(command | 0x20);
        int count = 0;
        switch (lower) {
            case 'm':
            case 'l':
            case 't':
                count = 2;
                break;
            case 'h':
            case 'v':
                count = 1;
                break;
            case 'c':
                count = 6;
                break;
            case 's':
            case 'q':
                count = 4;
                break;
            case 'a':
                count = 7;
                break;
            default:
                // The rasteriser passes over the numbers of a letter it does not know and goes
                // on at the next command it does, so counting must go on too.
                if (!r.number()) r.skip();
                continue;
        }
        bool complete = true;
        for (int k = 0; k < count && complete; ++k) {
            const auto value = lower == 'a' && (k == 3 || k == 4) ? r.flag() : r.number();
            if (value) v[static_cast<std::size_t>(k)] = *value;
            complete = value.has_value();
        }
        if (!complete) {
            // Past what is not a number; a letter is the next command.
            if (r.startsNumber()) r.skip();
            continue;
        }
        const bool relative = command >= 'a';
        const auto at = [&](int k) {
            const auto i = static_cast<std::size_t>(k);
            return relative ? Point{cur.x + v[i], cur.y + v[i + 1]} : Point{v[i], v[i + 1]};
        };
        const char previousLower = static_cast<char>(previous | 0x20);
        const Point reflected{2 * cur.x - lastControl.x, 2 * cur.y - lastControl.y};
        Point end = cur;
        switch (lower) {
            case 'm':
                end = start = at(0);
                // Further pairs after a move are lines.
                command = relative ? 'l' : 'L';
                break;
            case 'l':
            case 't': {
                end = at(0);
                const Point control = lower == 't' && (previousLower == 'q' || previousLower == 't')
                                          ? reflected
                                          : cur;
                f.length += distance(cur, control) + distance(control, end);
                lastControl = control;
                break;
            }
            case 'h':
                end = {relative ? cur.x + v[0] : v[0], cur.y};
                f.length += distance(cur, end);
                break;
            case 'v':
                end = {cur.x, relative ? cur.y + v[0] : v[0]};
                f.length += distance(cur, end);
                break;
            case 'c': {
                const Point c1 = at(0), c2 = at(2);
                end = at(4);
                f.length += distance(cur, c1) + distance(c1, c2) + distance(c2, end);
                lastControl = c2;
                break;
            }
            case 's': {
                const Point c1 = previousLower == 'c' || previousLower == 's' ? reflected : cur;
                const Point c2 = at(0);
                end = at(2);
                f.length += distance(cur, c1) + distance(c1, c2) + distance(c2, end);
                lastControl = c2;
                break;
            }
            case 'q': {
                const Point c1 = at(0);
                end = at(2);
                f.length += distance(cur, c1) + distance(c1, end);
                lastControl = c1;
                break;
            }
            case 'a':
                end = at(5);
                f.length += arcLengthBound(cur, end, v[0], v[1], v[2]);
                break;
        }
        if (lower != 'm') ++f.segments;
        if (lower != 'c' && lower != 's' && lower != 'q' && lower != 't') lastControl = end;
        previous = lower == 'm' ? 'm' : command;
        cur = end;
    }
    return f;
}

PathFigures measurePoints(std::string_view points, bool closed) {
    PathFigures f;
    NumberReader r(points);
    std::optional<Point> first, last;
    // What is not a number counts as a 0, as the rasteriser reads it.
    const auto next = [&] {
        if (const auto v = r.number()) return *v;
        r.skip();
        return 0.0;
    };
    while (!r.atEnd()) {
        const double x = next();
        if (r.atEnd()) break;
        const Point p{x, next()};
        if (last) f.length += distance(*last, p), ++f.segments;
        if (!first) first = p;
        last = p;
    }
    if (closed && first && last) f.length += distance(*last, *first), ++f.segments;
    return f;
}

// One start tag's name and attributes; a style attribute's properties count as attributes,
// as the rasteriser reads them.
struct Tag {
    std::string_view name;
    std::vector<std::pair<std::string_view, std::string_view>> attributes;
    bool closing = false, selfClosing = false;

    std::string_view get(std::string_view key) const {
        std::string_view found;
        for (const auto& [k, v] : attributes)
            if (k == key) found = v;  // the last one wins, a style's over the attribute's
        return found;
    }
    double number(std::string_view key) const {
        NumberReader r(get(key));
        const auto v = r.number();
        return v ? *v : 0;
    }
};

std::string_view trim(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

void addStyle(Tag& tag, std::string_view style) {
    while (!style.empty()) {
        const auto semicolon = style.find(';');
        const auto item = style.substr(0, semicolon);
        style =
            semicolon == std::string_view::npos ? std::string_view{} : style.substr(semicolon + 1);
        const auto colon = item.find(':');
        if (colon != std::string_view::npos)
            tag.attributes.emplace_back(trim(item.substr(0, colon)), trim(item.substr(colon + 1)));
    }
}

// Reads the tag between '<' and '>' (both excluded).
Tag readTag(std::string_view inside) {
    Tag tag;
    if (inside.starts_with('/')) tag.closing = true, inside.remove_prefix(1);
    if (inside.ends_with('/')) tag.selfClosing = true, inside.remove_suffix(1);
    std::size_t i = 0;
    const std::size_t nameFrom = i;
    while (i < inside.size() && !isSpace(inside[i])) ++i;
    tag.name = inside.substr(nameFrom, i - nameFrom);
    while (i < inside.size()) {
        while (i < inside.size() && isSpace(inside[i])) ++i;
        const std::size_t keyFrom = i;
        while (i < inside.size() && !isSpace(inside[i]) && inside[i] != '=') ++i;
        const auto key = inside.substr(keyFrom, i - keyFrom);
        while (i < inside.size() && isSpace(inside[i])) ++i;
        if (i >= inside.size() || inside[i] != '=') continue;
        ++i;
        while (i < inside.size() && isSpace(inside[i])) ++i;
        // A value is whatever is quoted next, however far on.
        while (i < inside.size() && inside[i] != '"' && inside[i] != '\'') ++i;
        if (i >= inside.size()) break;
        const char quote = inside[i++];
        const std::size_t valueFrom = i;
        while (i < inside.size() && inside[i] != quote) ++i;
        const auto value = inside.substr(valueFrom, i - valueFrom);
        if (i < inside.size()) ++i;
        if (key == "style")
            addStyle(tag, value);
        else
            tag.attributes.emplace_back(key, value);
    }
    return tag;
}

// `empty` tells of a step without numbers, which the rasteriser fills with whatever its memory
// held, so no figure about it could be trusted.
Matrix parseTransform(std::string_view s, bool& empty) {
    Matrix m = kIdentity;
    while (true) {
        const auto open = s.find('(');
        const auto close = s.find(')', open == std::string_view::npos ? 0 : open);
        if (open == std::string_view::npos || close == std::string_view::npos) return m;
        const auto name = trim(s.substr(0, open));
        NumberReader r(s.substr(open + 1, close - open - 1));
        std::vector<double> args;
        while (args.size() < 6)
            if (const auto v = r.number())
                args.push_back(*v);
            else
                break;
        s.remove_prefix(close + 1);
        const auto arg = [&](std::size_t i, double fallback) {
            return i < args.size() ? args[i] : fallback;
        };
        Matrix t = kIdentity;
        const auto ends = [&](std::string_view word) {
            return name.size() >= word.size() && name.substr(name.size() - word.size()) == word;
        };
        for (const char* step : {"matrix", "translate", "scale", "rotate", "skewX", "skewY"})
            if (ends(step) && args.empty()) empty = true;
        if (ends("matrix") && args.size() == 6) {
            t = {args[0], args[1], args[2], args[3], args[4], args[5]};
        } else if (ends("translate")) {
            t[4] = arg(0, 0), t[5] = arg(1, 0);
        } else if (ends("scale")) {
            t[0] = arg(0, 1), t[3] = arg(1, arg(0, 1));
        } else if (ends("rotate")) {
            const double a = arg(0, 0) * kPi / 180;
            t = {std::cos(a), std::sin(a), -std::sin(a), std::cos(a), 0, 0};
        } else if (ends("skewX")) {
            t[2] = std::tan(arg(0, 0) * kPi / 180);
        } else if (ends("skewY")) {
            t[1] = std::tan(arg(0, 0) * kPi / 180);
        }
        m = multiply(m, t);
    }
}

// Length bound and segments of one drawable element; nothing for anything else.
std::optional<PathFigures> measureShape(const Tag& tag) {
    const auto& n = tag.name;
    if (n == "path") return measurePath(tag.get("d"));
    if (n == "polyline" || n == "polygon") return measurePoints(tag.get("points"), n == "polygon");
    if (n == "rect")
        return PathFigures{2 * (std::abs(tag.number("width")) + std::abs(tag.number("height"))), 4};
    if (n == "circle") return PathFigures{2 * kPi * std::abs(tag.number("r")), 4};
    if (n == "ellipse")
        return PathFigures{
            2 * kPi * std::max(std::abs(tag.number("rx")), std::abs(tag.number("ry"))), 4};
    if (n == "line")
        return PathFigures{
            distance({tag.number("x1"), tag.number("y1")}, {tag.number("x2"), tag.number("y2")}),
            1};
    return std::nullopt;
}

// The numbers that follow every mention of `key` in the whole text, style sheets included,
// since the properties are inherited.
template <typename Each>
void forEachValue(std::string_view text, std::string_view key, Each each) {
    for (auto at = text.find(key); at != std::string_view::npos; at = text.find(key, at + 1)) {
        std::size_t i = at + key.size();
        while (i < text.size() && (isSpace(text[i]) || text[i] == '=' || text[i] == ':' ||
                                   text[i] == '"' || text[i] == '\''))
            ++i;
        NumberReader r(text.substr(i, std::min<std::size_t>(text.size() - i, 4096)));
        each(r);
    }
}

// The widest stroke anywhere (one unit when none is given).
double widestStroke(std::string_view text) {
    double widest = 1;
    forEachValue(text, "stroke-width", [&](NumberReader& r) {
        if (const auto v = r.number()) widest = std::max(widest, std::abs(*v));
    });
    return widest;
}

// The shortest repeat of any dash pattern anywhere in the text (an odd list repeats twice), or
// none. Looked for in the whole text, style sheets included, since patterns are inherited.
std::optional<double> shortestDashPeriod(std::string_view text) {
    std::optional<double> shortest;
    forEachValue(text, "stroke-dasharray", [&](NumberReader& r) {
        double sum = 0;
        int count = 0;
        while (const auto v = r.number()) {
            sum += std::abs(*v);
            ++count;
        }
        // A pattern that adds up to nothing draws the stroke whole.
        if (count == 0 || sum == 0) return;
        if (count % 2) sum *= 2;
        shortest = std::min(shortest.value_or(sum), sum);
    });
    return shortest;
}

std::string figure(double value) {
    if (!std::isfinite(value)) return "unbounded";
    if (value >= 1e15) return "over 10^15";
    return std::to_string(static_cast<long long>(std::ceil(value)));
}

}  // namespace

SvgFigures measureSvg(std::string_view text) {
    SvgFigures f;
    f.bytes = text.size();
    struct Tally {
        explicit Tally(double* to) { largestRead = to; }
        ~Tally() { largestRead = nullptr; }
    } tally(&f.largestNumber);
    const auto period = shortestDashPeriod(text);
    std::vector<Matrix> groups;
    double dashLength = 0;   // every shape's length bound, over how much its dashes shrink
    double drawnLength = 0;  // and as drawn, in the picture's own units
    double pictureSize = 0;
    std::vector<int> gradientStops;
    std::size_t i = 0;
    while ((i = text.find('<', i)) != std::string_view::npos) {
        // Every tag ends at the next '>', comments too, as the rasteriser reads them: what
        // follows a '>' inside a comment is drawn.
        const auto close = text.find('>', i + 1);
        const auto inside =
            text.substr(i + 1, (close == std::string_view::npos ? text.size() : close) - i - 1);
        i = close == std::string_view::npos ? text.size() : close + 1;
        if (inside.starts_with('!') || inside.starts_with('?')) continue;

        const Tag tag = readTag(inside);
        if (tag.closing) {
            if (tag.name == "g" && !groups.empty()) groups.pop_back();
            continue;
        }
        const Matrix outer = groups.empty() ? kIdentity : groups.back();
        bool empty = false;
        const Matrix own = multiply(outer, parseTransform(tag.get("transform"), empty));
        const Matrix paint = parseTransform(tag.get("gradientTransform"), empty);
        f.emptyTransforms += empty;
        // The rasteriser inverts these for gradients, and leaves the inverse unset when there
        // is none (its own threshold).
        const auto flat = [](const Matrix& m) {
            return !(std::abs(m[0] * m[3] - m[1] * m[2]) >= 1e-6);
        };
        if (flat(paint)) ++f.flatTransforms;
        if (tag.name == "linearGradient" || tag.name == "radialGradient") {
            gradientStops.push_back(0);
            continue;
        }
        // A stop belongs to the gradient begun last, closed or not, as the rasteriser reads it.
        if (tag.name == "stop") {
            if (!gradientStops.empty()) ++gradientStops.back();
            continue;
        }
        if (tag.name == "svg") {
            f.hasSvgElement = true;
            std::vector<double> sizes{tag.number("width"), tag.number("height")};
            NumberReader box(tag.get("viewBox"));
            while (sizes.size() < 6)
                if (const auto v = box.number())
                    sizes.push_back(*v);
                else
                    break;
            // The view box's width and height, or else the picture's, are what it is fitted by.
            pictureSize = sizes.size() >= 6 ? std::max(std::abs(sizes[4]), std::abs(sizes[5]))
                                            : std::max(std::abs(sizes[0]), std::abs(sizes[1]));
            for (const double size : sizes)
                f.declaredSize = std::max(f.declaredSize, std::abs(size));
        } else if (tag.name == "g" && !tag.selfClosing) {
            groups.push_back(own);
            f.groupDepth = std::max(f.groupDepth, static_cast<int>(groups.size()));
        } else if (const auto shape = measureShape(tag)) {
            for (const char* place : {"x", "y", "cx", "cy"}) (void)tag.number(place);
            ++f.shapes;
            if (flat(own)) ++f.flatTransforms;
            f.segments += shape->segments;
            const Stretch k = stretch(own);
            dashLength += shape->length * k.overSmallest;
            drawnLength += shape->length * k.largest;
        }
    }
    f.singleStopGradients =
        static_cast<std::size_t>(std::count(gradientStops.begin(), gradientStops.end(), 1));
    if (period) f.dashes = dashLength / *period;
    // Without a declared size the rasteriser fits the shapes' own bounds; the segment limit
    // still holds there.
    // Every dash is an outline of its own, capped at both ends across the stroke's width.
    if (pictureSize > 0)
        f.crossings = (drawnLength + f.dashes * kPi * widestStroke(text)) / pictureSize;
    for (double* v : {&f.dashes, &f.crossings})
        if (std::isnan(*v)) *v = HUGE_VAL;
    return f;
}

std::string svgRefusal(std::string_view text) {
    namespace limits = picture_limits;
    const auto over = [](const char* what, double value, double limit) {
        return std::string(what) + ": " + figure(value) + ", over the limit of " + figure(limit);
    };
    const auto count = [](std::size_t n) { return static_cast<double>(n); };
    if (text.size() > limits::kSvgBytes)
        return over("bytes", count(text.size()), count(limits::kSvgBytes));
    const SvgFigures f = measureSvg(text);
    if (!f.hasSvgElement) return "no <svg> element";
    // The rasteriser reads past the end of a gradient of one stop: refused at any count.
    if (f.singleStopGradients > 0) return "a gradient of a single stop";
    if (f.emptyTransforms > 0) return "a transform step without its numbers";
    if (f.flatTransforms > 0 && text.find("url(") != std::string_view::npos)
        return "a gradient under a transform that flattens it";
    if (f.shapes > limits::kShapes) return over("shapes", count(f.shapes), count(limits::kShapes));
    if (f.segments > limits::kSegments)
        return over("path segments", count(f.segments), count(limits::kSegments));
    if (!(f.dashes <= limits::kDashes)) return over("dashes", f.dashes, limits::kDashes);
    if (!(f.crossings <= limits::kCrossings))
        return over("outlines across the picture", f.crossings, limits::kCrossings);
    if (f.groupDepth > limits::kGroupDepth)
        return over("groups nested", f.groupDepth, limits::kGroupDepth);
    if (!(f.declaredSize <= limits::kDeclaredSize))
        return over("declared size", f.declaredSize, limits::kDeclaredSize);
    if (!(f.largestNumber <= limits::kNumber))
        return over("a number", f.largestNumber, limits::kNumber);
    return {};
}

std::string bitmapRefusal(std::string_view head, std::uintmax_t fileBytes) {
    namespace limits = picture_limits;
    if (fileBytes > limits::kBitmapBytes)
        return "bytes: " + std::to_string(fileBytes) + ", over the limit of " +
               std::to_string(limits::kBitmapBytes);
    // A PNG starts with its signature and then its header chunk, which holds the size.
    constexpr std::string_view signature("\x89PNG\r\n\x1a\n", 8);
    if (!head.starts_with(signature)) return "not a PNG (only SVG and PNG pictures are drawn)";
    if (head.size() < 24 || head.substr(12, 4) != "IHDR") return "PNG without its header";
    const auto big = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (std::size_t k = 0; k < 4; ++k) v = v << 8 | static_cast<unsigned char>(head[at + k]);
        return v;
    };
    const std::uint32_t width = big(16), height = big(20);
    const std::string size = std::to_string(width) + " x " + std::to_string(height);
    if (width == 0 || height == 0) return "PNG of " + size + " pixels";
    if (width > limits::kBitmapSide || height > limits::kBitmapSide ||
        std::uint64_t{width} * height > limits::kBitmapPixels)
        return "PNG of " + size + " pixels, over the limit of " +
               std::to_string(limits::kBitmapSide) + " a side and " +
               std::to_string(limits::kBitmapPixels) + " pixels";
    return {};
}

std::string pictureFileRefusal(const std::filesystem::path& file) {
    std::error_code error;
    const auto bytes = std::filesystem::file_size(file, error);
    if (error) return "cannot tell its size: " + error.message();
    const auto extension = file.extension().string();
    const bool svg = extension.size() == 4 && (extension[1] | 0x20) == 's' &&
                     (extension[2] | 0x20) == 'v' && (extension[3] | 0x20) == 'g';
    if (svg && bytes > picture_limits::kSvgBytes)
        return "bytes: " + std::to_string(bytes) + ", over the limit of " +
               std::to_string(picture_limits::kSvgBytes);
    std::ifstream in(file, std::ios::binary);
    if (!in) return "cannot be read";
    std::string head(svg ? static_cast<std::size_t>(bytes) : 24, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(std::max<std::streamsize>(0, in.gcount())));
    return svg ? svgRefusal(head) : bitmapRefusal(head, bytes);
}

}  // namespace engine
