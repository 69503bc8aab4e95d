// Painting the label: a framed card with the program's name, a drawing of the bottle and a caption.
#include "programs/label/label_art.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {
const double pi = 3.14159265358979323846;

struct Colour {
    unsigned char r, g, b;
};
struct Point {
    double x, y;
};
using Stroke = std::vector<Point>;

const Colour paper = {244, 234, 204};
const Colour wine = {122, 24, 44};
const Colour gold = {186, 146, 62};
const Colour glassFill = {170, 212, 170};
const Colour glassInner = {148, 198, 152};
const Colour glassLine = {24, 92, 52};
const Colour shine = {250, 252, 246};

// A canvas with y up: row 0 is the bottom row, as the stream stores it.
class Canvas {
public:
    Canvas(int side, Colour background) : side_(side), rgb_(std::size_t(side) * side * 3) {
        for (std::size_t i = 0; i < rgb_.size(); i += 3) {
            rgb_[i] = background.r;
            rgb_[i + 1] = background.g;
            rgb_[i + 2] = background.b;
        }
    }

    void set(int x, int y, Colour c) {
        if (x < 0 || y < 0 || x >= side_ || y >= side_)
            return;
        unsigned char* p = &rgb_[(std::size_t(y) * side_ + x) * 3];
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
    }

    // Every pixel whose centre lies in the box and passes `inside`.
    template <class Inside>
    void fill(double x0, double y0, double x1, double y1, Colour c, Inside inside) {
        const int ix0 = std::max(0, int(std::floor(x0)));
        const int iy0 = std::max(0, int(std::floor(y0)));
        const int ix1 = std::min(side_ - 1, int(std::ceil(x1)));
        const int iy1 = std::min(side_ - 1, int(std::ceil(y1)));
        for (int y = iy0; y <= iy1; ++y)
            for (int x = ix0; x <= ix1; ++x)
                if (inside(x + 0.5, y + 0.5))
                    set(x, y, c);
    }

    void roundedRect(double x0, double y0, double x1, double y1, double radius, Colour c) {
        fill(x0, y0, x1, y1, c, [=](double x, double y) {
            const double dx = std::max({x0 + radius - x, 0.0, x - (x1 - radius)});
            const double dy = std::max({y0 + radius - y, 0.0, y - (y1 - radius)});
            return x >= x0 && x <= x1 && y >= y0 && y <= y1 && dx * dx + dy * dy <= radius * radius;
        });
    }

    void disc(Point centre, double radius, Colour c) {
        fill(centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius, c,
             [=](double x, double y) {
                 const double dx = x - centre.x;
                 const double dy = y - centre.y;
                 return dx * dx + dy * dy <= radius * radius;
             });
    }

    // A segment with round ends, `half` pixels either side of its line.
    void segment(Point a, Point b, double half, Colour c) {
        const double dx = b.x - a.x;
        const double dy = b.y - a.y;
        const double lengthSquared = dx * dx + dy * dy;
        fill(std::min(a.x, b.x) - half, std::min(a.y, b.y) - half, std::max(a.x, b.x) + half,
             std::max(a.y, b.y) + half, c, [=](double x, double y) {
                 double t =
                     lengthSquared > 0 ? ((x - a.x) * dx + (y - a.y) * dy) / lengthSquared : 0.0;
                 t = std::clamp(t, 0.0, 1.0);
                 const double ex = a.x + t * dx - x;
                 const double ey = a.y + t * dy - y;
                 return ex * ex + ey * ey <= half * half;
             });
    }

    void polyline(const Stroke& points, double half, Colour c) {
        for (std::size_t i = 0; i + 1 < points.size(); ++i)
            segment(points[i], points[i + 1], half, c);
        if (points.size() == 1)
            disc(points[0], half, c);
    }

    // A closed polygon, by the even-odd rule; pixels on an edge count as inside so that
    // neighbouring polygons leave no gap.
    void polygon(const std::vector<Point>& corners, Colour c) {
        double x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
        for (const Point& p : corners) {
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
        fill(x0, y0, x1, y1, c, [&](double x, double y) {
            bool inside = false;
            for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
                const Point& a = corners[i];
                const Point& b = corners[j];
                const double ex = b.x - a.x;
                const double ey = b.y - a.y;
                const double cross = ex * (y - a.y) - ey * (x - a.x);
                const double along = (x - a.x) * ex + (y - a.y) * ey;
                if (std::fabs(cross) <= 0.5 * std::hypot(ex, ey) && along >= 0 &&
                    along <= ex * ex + ey * ey)
                    return true;
                if ((a.y > y) != (b.y > y) && x < a.x + (y - a.y) * ex / ey)
                    inside = !inside;
            }
            return inside;
        });
    }

    std::vector<unsigned char> take() { return std::move(rgb_); }

private:
    int side_;
    std::vector<unsigned char> rgb_;
};

// Points on an elliptic arc from angle a0 to a1 (degrees, counter-clockwise).
Stroke arc(double cx, double cy, double rx, double ry, double a0, double a1, int steps = 24) {
    Stroke s;
    for (int i = 0; i <= steps; ++i) {
        const double a = (a0 + (a1 - a0) * i / steps) * pi / 180;
        s.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    return s;
}

Stroke join(Stroke a, const Stroke& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The capital letters the label needs, drawn in a box 4 units wide and 6 high.
std::vector<Stroke> glyph(char letter) {
    switch (letter) {
    case 'A':
        return {{{0, 0}, {2, 6}, {4, 0}}, {{0.7, 2}, {3.3, 2}}};
    case 'B':
        return {join({{0, 3}, {0, 6}, {2.6, 6}}, arc(2.6, 4.5, 1.2, 1.5, 90, -90, 12)),
                join({{0, 3}, {0, 0}, {2.7, 0}}, arc(2.7, 1.5, 1.3, 1.5, -90, 90, 12)),
                {{0, 3}, {2.7, 3}}};
    case 'D':
        return {join({{1.6, 0}, {0, 0}, {0, 6}, {1.6, 6}}, arc(1.6, 3, 2.4, 3, 90, -90, 20))};
    case 'E':
        return {{{4, 6}, {0, 6}, {0, 0}, {4, 0}}, {{0, 3}, {3, 3}}};
    case 'G':
        return {join(arc(2, 3, 2, 3, 40, 340), {{3.9, 2.7}, {2.3, 2.7}})};
    case 'I':
        return {{{2, 0}, {2, 6}}, {{1, 6}, {3, 6}}, {{1, 0}, {3, 0}}};
    case 'K':
        return {{{0, 0}, {0, 6}}, {{4, 6}, {0, 2}}, {{1.3, 3.3}, {4, 0}}};
    case 'L':
        return {{{0, 6}, {0, 0}, {4, 0}}};
    case 'N':
        return {{{0, 0}, {0, 6}, {4, 0}, {4, 6}}};
    case 'O':
        return {arc(2, 3, 2, 3, 0, 360, 40)};
    case 'R':
        return {
            join({{0, 0}, {0, 6}, {2.5, 6}}, join(arc(2.5, 4.5, 1.5, 1.5, 90, -90, 12), {{0, 3}})),
            {{2.2, 3}, {4, 0}}};
    case 'T':
        return {{{0, 6}, {4, 6}}, {{2, 6}, {2, 0}}};
    case 'V':
        return {{{0, 6}, {2, 0}, {4, 6}}};
    case 'Z':
        return {{{0, 6}, {4, 6}, {0, 0}, {4, 0}}};
    default:
        return {};
    }
}

// Text centred on x with its baseline at y, letters `height` pixels high.
void text(Canvas& canvas, const std::string& s, double x, double y, double height, double half,
          Colour c) {
    const double unit = height / 6;
    const double advance = 5.6 * unit;
    const double width = s.size() * advance - 1.6 * unit;
    double left = x - width / 2;
    for (char letter : s) {
        for (const Stroke& stroke : glyph(letter)) {
            Stroke placed;
            for (const Point& p : stroke)
                placed.push_back({left + p.x * unit, y + p.y * unit});
            canvas.polyline(placed, half, c);
        }
        left += advance;
    }
}

// A point of the bottle's centre line with the tube's radius there.
struct TubePoint {
    double x, y, r;
};

// Catmull-Rom through the points, sampled finely, radius included.
std::vector<TubePoint> smoothPath(const std::vector<TubePoint>& k, int steps) {
    std::vector<TubePoint> path;
    const int n = int(k.size());
    for (int i = 0; i + 1 < n; ++i) {
        const TubePoint& p0 = k[std::max(i - 1, 0)];
        const TubePoint& p1 = k[i];
        const TubePoint& p2 = k[i + 1];
        const TubePoint& p3 = k[std::min(i + 2, n - 1)];
        for (int s = 0; s < steps; ++s) {
            const double t = double(s) / steps;
            auto blend = [t](double a, double b, double c, double d) {
                return 0.5 * (2 * b + (c - a) * t + (2 * a - 5 * b + 4 * c - d) * t * t +
                              (3 * b - a - 3 * c + d) * t * t * t);
            };
            path.push_back({blend(p0.x, p1.x, p2.x, p3.x), blend(p0.y, p1.y, p2.y, p3.y),
                            blend(p0.r, p1.r, p2.r, p3.r)});
        }
    }
    path.push_back(k.back());
    return path;
}

// The centre line moved sideways by the radius, to the left for +1 and the right for -1.
std::vector<Point> offsetLine(const std::vector<TubePoint>& path, double sign) {
    std::vector<Point> line;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const TubePoint& a = path[i == 0 ? 0 : i - 1];
        const TubePoint& b = path[std::min(i + 1, path.size() - 1)];
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        const double dx = (b.x - a.x) / length;
        const double dy = (b.y - a.y) / length;
        line.push_back({path[i].x - sign * dy * path[i].r, path[i].y + sign * dx * path[i].r});
    }
    return line;
}

// The two outlines of a tube.
void tubeOutlines(Canvas& canvas, const std::vector<TubePoint>& path, double half, Colour c) {
    canvas.polyline(offsetLine(path, 1), half, c);
    canvas.polyline(offsetLine(path, -1), half, c);
}

// Fills the tube as one quadrilateral per step of the path, so the ends stay square.
void fillTube(Canvas& canvas, const std::vector<TubePoint>& path, Colour c) {
    const std::vector<Point> left = offsetLine(path, 1);
    const std::vector<Point> right = offsetLine(path, -1);
    for (std::size_t i = 0; i + 1 < left.size(); ++i)
        canvas.polygon({left[i], left[i + 1], right[i + 1], right[i]}, c);
}

// The bottle: a round body whose neck rises, bends over and dives back in through the side
// to open at the bottom, drawn as green glass.
void bottle(Canvas& canvas) {
    const std::vector<TubePoint> outside = smoothPath({{226, 128, 30},
                                                       {222, 168, 66},
                                                       {224, 220, 70},
                                                       {228, 266, 40},
                                                       {236, 300, 16},
                                                       {258, 336, 14},
                                                       {300, 348, 14},
                                                       {334, 320, 14},
                                                       {340, 272, 14},
                                                       {322, 226, 14}},
                                                      16);
    const std::vector<TubePoint> inside = smoothPath(
        {{322, 226, 14}, {290, 196, 15}, {258, 166, 19}, {236, 142, 25}, {226, 128, 30}}, 16);
    fillTube(canvas, outside, glassFill);
    fillTube(canvas, inside, glassInner);
    tubeOutlines(canvas, inside, 1.6, glassLine);
    tubeOutlines(canvas, outside, 2.6, glassLine);
    // The bottom opening, seen a little from below.
    canvas.polyline(arc(226, 128, 30, 8, 0, 360, 40), 2.6, glassLine);
    // A highlight on the body's glass.
    canvas.polyline(arc(222, 196, 50, 50, 130, 165, 12), 4, shine);
    canvas.disc({180, 156}, 4.5, shine);
}

void frame(Canvas& canvas) {
    canvas.roundedRect(10, 10, 502, 502, 40, wine);
    canvas.roundedRect(26, 26, 486, 486, 26, paper);
    canvas.roundedRect(38, 38, 474, 474, 18, gold);
    canvas.roundedRect(42, 42, 470, 470, 14, paper);
}

// Small diamonds either side of a line of text.
void ornament(Canvas& canvas, double y) {
    for (double x : {84.0, 428.0}) {
        const Stroke diamond = {{x - 10, y}, {x, y + 10}, {x + 10, y}, {x, y - 10}, {x - 10, y}};
        canvas.polyline(diamond, 2, gold);
        canvas.disc({x, y}, 3, wine);
    }
}
} // namespace

std::vector<unsigned char> paintLabel() {
    Canvas canvas(labelSide, paper);
    frame(canvas);
    text(canvas, "DIRORAZIV", 256, 404, 46, 4.5, wine);
    canvas.segment({96, 380}, {416, 380}, 1.5, gold);
    bottle(canvas);
    ornament(canvas, 104);
    canvas.segment({106, 104}, {406, 104}, 1.5, gold);
    text(canvas, "BOTTIGLIA DI KLEIN", 256, 62, 22, 2.4, wine);
    return canvas.take();
}
