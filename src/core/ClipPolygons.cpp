// Polygon intersection that holds where the outlines meet at corners or run along each other.
// Both outlines are turned clockwise on the screen; each gains the points where the other
// touches or crosses it, so that a stretch the two share becomes the same edge in both. The
// intersection's outline is then made of the edges of each that lie inside the other, and of
// the shared edges with both insides on the same side (with the insides on opposite sides
// the polygons only touch there). It is traced from where the subject's outline first enters
// the clip polygon.

#include "core/Polygon.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory_resource>
#include <vector>

namespace VE::Internal {

namespace {

// Points of the two outlines closer than this are one point, and a point this close to an
// edge lies on it: well below a pixel, above the rounding of placed screen coordinates.
constexpr double kSnap = 0.001;
constexpr double kFullTurn = 6.283185307179586;

struct TPoint {
    float x, y;
    bool operator==(const TPoint& other) const { return x == other.x && y == other.y; }
};

// The working lists take their memory from an arena on the stack, which holds those of the
// outlines of widgets (a quad, a click area of a few points); longer outlines allocate.
template <class T>
using TList = std::pmr::vector<T>;
using TRing = TList<TPoint>;

double Cross(const TPoint& o, const TPoint& a, const TPoint& b) {
    return (double(a.x) - o.x) * (double(b.y) - o.y) - (double(a.y) - o.y) * (double(b.x) - o.x);
}

// Twice the signed area; positive for a ring running clockwise on the screen (y downwards).
double SignedArea(const TRing& ring) {
    double sum = 0;
    for (size_t i = 0, n = ring.size(); i < n; ++i) {
        const TPoint &a = ring[i], &b = ring[(i + 1) % n];
        sum += double(a.x) * b.y - double(b.x) * a.y;
    }
    return sum;
}

// Where p lies along the edge a-b when it is within kSnap of the edge between its ends.
bool OnEdge(const TPoint& p, const TPoint& a, const TPoint& b, double& t) {
    if (p == a || p == b) return false;
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
    const double px = double(p.x) - a.x, py = double(p.y) - a.y;
    const double length2 = dx * dx + dy * dy, along = px * dx + py * dy, across = dx * py - dy * px;
    if (!(along > 0 && along < length2) || across * across > kSnap * kSnap * length2) return false;
    t = along / length2;
    return true;
}

// Whether the boxes round the edges a-b and c-d, widened by kSnap, overlap: edges that lie
// apart need no closer look.
bool NearEachOther(const TPoint& a, const TPoint& b, const TPoint& c, const TPoint& d) {
    const auto apart = [](float a1, float a2, float c1, float c2) {
        return std::max(a1, a2) + kSnap < std::min(c1, c2) || std::max(c1, c2) + kSnap < std::min(a1, a2);
    };
    return !apart(a.x, b.x, c.x, d.x) && !apart(a.y, b.y, c.y, d.y);
}

// The polygon's outline without repeated points, clockwise on the screen; empty when it has no
// area (fewer than three points, all on a line, a coordinate that is no number).
TRing Outline(const CPolygon& polygon, bool& turned, std::pmr::memory_resource* arena) {
    TRing ring(arena);
    ring.reserve(polygon.vertices.size());
    for (const auto& vertex : polygon.vertices) {
        const TPoint p{vertex.Pos.X, vertex.Pos.Y};
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return TRing(arena);
        if (ring.empty() || !(p == ring.back())) ring.push_back(p);
    }
    while (ring.size() > 1 && ring.back() == ring.front()) ring.pop_back();
    const double area = ring.size() < 3 ? 0 : SignedArea(ring);
    if (area == 0) return TRing(arena);
    turned = area < 0;
    if (turned) std::reverse(ring.begin() + 1, ring.end());
    return ring;
}

CPolygon FromRing(const TRing& ring) {
    CPolygon polygon;
    for (const TPoint& p : ring) polygon.AddVertex({p.x, p.y});
    return polygon;
}

// A point that joins an edge of an outline.
struct TInsertion {
    size_t edge;
    double along;
    TPoint point;
    bool operator<(const TInsertion& other) const {
        return edge != other.edge ? edge < other.edge : along < other.along;
    }
};

// A point of an outline with the points of the other inserted.
struct TNode {
    TPoint point;
    bool corner;    // a corner of the polygon itself, not a point met on the other's outline
    bool kept;      // the edge from here to the next node belongs to the intersection
    int twin = -1;  // the node at the same point in the other outline
};

struct TSplitOutline {
    explicit TSplitOutline(std::pmr::memory_resource* arena) : nodes(arena) {}

    TList<TNode> nodes;

    size_t Next(size_t i) const { return i + 1 == nodes.size() ? 0 : i + 1; }
    size_t Prev(size_t i) const { return i == 0 ? nodes.size() - 1 : i - 1; }
    const TPoint& At(size_t i) const { return nodes[i].point; }

    void Build(const TRing& ring, TList<TInsertion>& insertions) {
        std::sort(insertions.begin(), insertions.end());
        nodes.reserve(ring.size() + insertions.size());
        auto next = insertions.begin();
        for (size_t edge = 0; edge < ring.size(); ++edge) {
            nodes.push_back({ring[edge], true, false});
            const TPoint& end = ring[(edge + 1) % ring.size()];
            for (; next != insertions.end() && next->edge == edge; ++next) {
                if (next->point == nodes.back().point || next->point == end) continue;
                nodes.push_back({next->point, false, false});
            }
        }
    }

    // Whether the edge from node i is an edge of the other outline too, and which way.
    enum EShared { kNotShared, kSameWay, kOppositeWay };
    EShared Shared(size_t i, const TSplitOutline& other) const {
        const int from = nodes[i].twin, to = nodes[Next(i)].twin;
        if (from < 0 || to < 0) return kNotShared;
        if (size_t(to) == other.Next(size_t(from))) return kSameWay;
        if (size_t(from) == other.Next(size_t(to))) return kOppositeWay;
        return kNotShared;
    }

    // Keeps the edges inside the other outline, and the shared ones running the same way
    // when `keepShared` (they are taken from one of the two outlines only). Past a node off the
    // other outline the outline stays on the side it was.
    void Keep(const TSplitOutline& other, bool keepShared) {
        for (size_t i = 0; i < nodes.size(); ++i) {
            if (i > 0 && nodes[i].twin < 0) {
                nodes[i].kept = nodes[i - 1].kept;
                continue;
            }
            const EShared shared = Shared(i, other);
            if (shared != kNotShared) {
                nodes[i].kept = keepShared && shared == kSameWay;
                continue;
            }
            const TPoint &a = At(i), &b = At(Next(i));
            nodes[i].kept = other.Inside((double(a.x) + b.x) / 2, (double(a.y) + b.y) / 2);
        }
    }

    bool KeepsAll() const {
        return std::all_of(nodes.begin(), nodes.end(), [](const TNode& node) { return node.kept; });
    }

    // Even-odd crossing rule; meant for points off the outline.
    bool Inside(double px, double py) const {
        bool inside = false;
        for (size_t i = 0, j = nodes.size() - 1; i < nodes.size(); j = i++) {
            const TPoint &a = At(i), &b = At(j);
            if ((a.y > py) != (b.y > py) && px < a.x + (py - a.y) * (double(b.x) - a.x) / (double(b.y) - a.y))
                inside = !inside;
        }
        return inside;
    }
};

class CClipper {
public:
    CClipper(const TRing& subject, const TRing& clip, std::pmr::memory_resource* arena)
        : m_arena(arena), m_subjectRing(subject), m_clipRing(clip, arena), m_subject(arena), m_clip(arena) {}

    // False when snapping left the clip polygon without area.
    bool Meet() {
        SnapClipCorners();
        if (m_clipRing.size() < 3) return false;
        TList<TInsertion> intoSubject(m_arena), intoClip(m_arena);
        intoSubject.reserve(m_subjectRing.size() + m_clipRing.size());
        intoClip.reserve(m_subjectRing.size() + m_clipRing.size());
        FindContacts(intoSubject, intoClip);
        m_subject.Build(m_subjectRing, intoSubject);
        m_clip.Build(m_clipRing, intoClip);
        LinkTwins();
        m_subject.Keep(m_clip, true);
        m_clip.Keep(m_subject, false);
        return true;
    }

    const TSplitOutline& Subject() const { return m_subject; }
    const TSplitOutline& Clip() const { return m_clip; }

    // The first node of the subject's outline where it enters the clip polygon from a corner
    // of its own outside (whose edge on is not kept); else the first where a kept stretch starts. -1 when there is none.
    int Start() const {
        const size_t n = m_subject.nodes.size();
        for (size_t i = 0; i < n; ++i) {
            const TNode& before = m_subject.nodes[m_subject.Prev(i)];
            if (m_subject.nodes[i].kept && before.corner && before.twin < 0 && !before.kept) return int(i);
        }
        for (size_t i = 0; i < n; ++i)
            if (m_subject.nodes[i].kept && !m_subject.nodes[m_subject.Prev(i)].kept) return int(i);
        return -1;
    }

    // Follows the kept edges from the start until the outline closes. Where both outlines go
    // on with a kept edge (two parts of the intersection meet at a point), the edge that turns
    // least away from the way back through the inside is taken, so that the outline stays
    // round one part. A trace that finds no way on (broken input) keeps what it traced.
    CPolygon Trace(size_t start) const {
        CPolygon result;
        result.vertices.reserve(m_subject.nodes.size() + m_clip.nodes.size());
        int inSubject = int(start), inClip = m_subject.nodes[start].twin;
        const TPoint first = m_subject.At(start);
        TPoint here = first, before = first;
        const size_t limit = m_subject.nodes.size() + m_clip.nodes.size();
        for (size_t step = 0; step < limit; ++step) {
            result.AddVertex({here.x, here.y});
            const bool bySubject = inSubject >= 0 && m_subject.nodes[size_t(inSubject)].kept;
            const bool byClip = inClip >= 0 && m_clip.nodes[size_t(inClip)].kept;
            if (!bySubject && !byClip) break;
            bool takeSubject = bySubject;
            if (bySubject && byClip && step > 0) {
                const TPoint& viaSubject = m_subject.At(m_subject.Next(size_t(inSubject)));
                const TPoint& viaClip = m_clip.At(m_clip.Next(size_t(inClip)));
                takeSubject = Turn(before, here, viaSubject) <= Turn(before, here, viaClip);
            }
            if (takeSubject) {
                inSubject = int(m_subject.Next(size_t(inSubject)));
                inClip = m_subject.nodes[size_t(inSubject)].twin;
            } else {
                inClip = int(m_clip.Next(size_t(inClip)));
                inSubject = m_clip.nodes[size_t(inClip)].twin;
            }
            before = here;
            here = takeSubject ? m_subject.At(size_t(inSubject)) : m_clip.At(size_t(inClip));
            if (here == first) break;
        }
        if (result.vertices.size() < 3) return CPolygon();
        return result;
    }

private:
    // A corner of the clip polygon next to one of the subject becomes that corner.
    void SnapClipCorners() {
        for (TPoint& c : m_clipRing) {
            for (const TPoint& s : m_subjectRing) {
                if (std::fabs(double(c.x) - s.x) <= kSnap && std::fabs(double(c.y) - s.y) <= kSnap) {
                    c = s;
                    break;
                }
            }
        }
        m_clipRing.erase(std::unique(m_clipRing.begin(), m_clipRing.end()), m_clipRing.end());
        while (m_clipRing.size() > 1 && m_clipRing.back() == m_clipRing.front()) m_clipRing.pop_back();
    }

    // The corners of each outline lying on an edge of the other, and the crossings of edges
    // that meet nowhere else.
    void FindContacts(TList<TInsertion>& intoSubject, TList<TInsertion>& intoClip) const {
        const size_t n = m_subjectRing.size(), m = m_clipRing.size();
        for (size_t i = 0; i < n; ++i) {
            const TPoint &a = m_subjectRing[i], &b = m_subjectRing[(i + 1) % n];
            for (size_t j = 0; j < m; ++j) {
                const TPoint &c = m_clipRing[j], &d = m_clipRing[(j + 1) % m];
                if (!NearEachOther(a, b, c, d)) continue;
                double t = 0;
                bool touch = false;
                if (OnEdge(c, a, b, t)) {
                    intoSubject.push_back({i, t, c});
                    touch = true;
                }
                if (OnEdge(a, c, d, t)) {
                    intoClip.push_back({j, t, a});
                    touch = true;
                }
                if (touch || a == c || a == d || b == c || b == d || OnEdge(d, a, b, t) || OnEdge(b, c, d, t)) continue;
                const double o1 = Cross(a, b, c), o2 = Cross(a, b, d), o3 = Cross(c, d, a), o4 = Cross(c, d, b);
                if (!((o1 < 0 && o2 > 0) || (o1 > 0 && o2 < 0)) || !((o3 < 0 && o4 > 0) || (o3 > 0 && o4 < 0))) continue;
                TPoint crossing{};
                float alongSubject = 0, alongClip = 0;
                if (!Crossing(a, b, c, d, crossing, alongSubject, alongClip)) continue;
                intoSubject.push_back({i, alongSubject, crossing});
                intoClip.push_back({j, alongClip, crossing});
            }
        }
    }

    // The crossing point of a-b and c-d in floats; false when rounding lets it fall outside.
    static bool Crossing(const TPoint& a, const TPoint& b, const TPoint& c, const TPoint& d, TPoint& at,
                         float& alongAb, float& alongCd) {
        const float denominator = (d.x - c.x) * (b.y - a.y) - (b.x - a.x) * (d.y - c.y);
        if (denominator == 0) return false;
        alongAb = ((d.x - c.x) * (c.y - a.y) - (d.y - c.y) * (c.x - a.x)) / denominator;
        alongCd = ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / denominator;
        if (!(alongAb > 0 && alongAb < 1 && alongCd > 0 && alongCd < 1)) return false;
        at = {a.x + alongAb * (b.x - a.x), a.y + alongAb * (b.y - a.y)};
        return std::isfinite(at.x) && std::isfinite(at.y);
    }

    void LinkTwins() {
        for (size_t i = 0; i < m_subject.nodes.size(); ++i) {
            for (size_t j = 0; j < m_clip.nodes.size(); ++j) {
                if (m_clip.nodes[j].twin < 0 && m_subject.At(i) == m_clip.At(j)) {
                    m_subject.nodes[i].twin = int(j);
                    m_clip.nodes[j].twin = int(i);
                    break;
                }
            }
        }
    }

    // The angle swept from the way back to `before` round to the way on to `next`, turning
    // through the inside (right of the way on the screen), in (0, 2 pi].
    static double Turn(const TPoint& before, const TPoint& here, const TPoint& next) {
        const double bx = double(before.x) - here.x, by = double(before.y) - here.y;
        const double nx = double(next.x) - here.x, ny = double(next.y) - here.y;
        double turn = -std::atan2(bx * ny - by * nx, bx * nx + by * ny);
        if (turn <= 0) turn += kFullTurn;
        return turn;
    }

    std::pmr::memory_resource* m_arena;
    const TRing& m_subjectRing;
    TRing m_clipRing;  // its corners snapped to the subject's
    TSplitOutline m_subject, m_clip;
};

}  // namespace
}  // namespace VE::Internal

namespace VE {

CPolygon ClipPolygons(const CPolygon& subject, const CPolygon& clip) {
    using namespace Internal;
    bool subjectTurned = false, clipTurned = false;
    std::byte buffer[4096];
    std::pmr::monotonic_buffer_resource arena(buffer, sizeof buffer);
    const TRing subjectRing = Outline(subject, subjectTurned, &arena), clipRing = Outline(clip, clipTurned, &arena);
    if (subjectRing.empty() || clipRing.empty()) return CPolygon();
    CClipper clipper(subjectRing, clipRing, &arena);
    if (!clipper.Meet()) return CPolygon();
    const int start = clipper.Start();
    if (start >= 0) return clipper.Trace(size_t(start));
    // The whole of one outline lies inside the other or along it: that polygon as it came,
    // unless it ran counter-clockwise.
    if (clipper.Subject().KeepsAll()) return subjectTurned ? FromRing(subjectRing) : subject;
    if (clipper.Clip().KeepsAll()) return clipTurned ? FromRing(clipRing) : clip;
    return CPolygon();
}

}  // namespace VE
