// Polygon intersection over two linked rings: crossings are inserted into both rings as
// twin nodes, then the outline is traced from the first entering node, jumping to the twin
// at every crossing.

#include "core/Polygon.h"

#include <cmath>
#include <deque>
#include <utility>
#include <vector>

namespace VE::Internal {

enum : int { kInside = 0, kOutside = 1, kUnclassified = 2 };

struct TClipNode {
    TClipNode* prev = nullptr;
    TClipNode* prevRing = nullptr;
    TClipNode* next = nullptr;
    TClipNode* nextRing = nullptr;
    TClipNode* neighbour = nullptr;
    float x = 0, y = 0;
    float alpha = 0;
    int status = kUnclassified;
    bool vertex = true;
};

struct TClipRing {
    TClipNode* head = nullptr;
    TClipNode* tail = nullptr;
    int count = 0;

    void Append(TClipNode* node) {
        if (!head) {
            head = tail = node;
            node->nextRing = node->prevRing = node;
            count = 1;
            return;
        }
        InsertAfter(tail, node);
    }
    void InsertAfter(TClipNode* p, TClipNode* q) {
        q->next = p->next;
        if (q->next) q->next->prev = q->next->prevRing = q;
        p->next = p->nextRing = q;
        q->prev = q->prevRing = p;
        q->nextRing = q->next ? q->next : head;
        if (!q->next) tail = q;
        head->prevRing = tail;
        tail->nextRing = head;
        ++count;
    }
};

namespace {

constexpr float kNearCrossing = 0.01f;
constexpr float kSamePosition = 0.000001f;

// The crossing rule on a ring, each y range widened at its upper end.
bool PointInLinkedPolygon(const TClipRing& ring, float px, float py) {
    bool inside = false;
    for (const TClipNode* i = ring.head; i; i = i->next) {
        const TClipNode* j = i->nextRing;
        if ((i->y < py && py <= j->y + kNearCrossing) || (j->y < py && py <= i->y + kNearCrossing)) {
            if (px - i->x - (py - i->y) * (j->x - i->x) / (j->y - i->y) < 0) inside = !inside;
        }
    }
    return inside;
}

struct TCrossing {
    float x, y, alpha;
};

bool IntersectSegments(float p1x, float p1y, float p2x, float p2y, float q1x, float q1y, float q2x, float q2y,
                       TCrossing& out) {
    const float d = (q2x - q1x) * (p2y - p1y) - (p2x - p1x) * (q2y - q1y);
    if (d == 0) return false;
    const float tp = ((q2x - q1x) * (q1y - p1y) - (q2y - q1y) * (q1x - p1x)) / d;
    const float tq = ((p2x - p1x) * (q1y - p1y) - (p2y - p1y) * (q1x - p1x)) / d;
    if (!(tp >= 0 && tp <= 1 && tq >= 0 && tq <= 1)) return false;
    out = {p1x + tp * (p2x - p1x), p1y + tp * (p2y - p1y), tp};
    return true;
}

bool Near(const TCrossing& c, const TClipNode* n) {
    return std::fabs(c.x - n->x) <= kNearCrossing && std::fabs(c.y - n->y) <= kNearCrossing;
}

class CClipper {
public:
    CClipper(const CPolygon& subject, const CPolygon& clip) {
        Fill(m_subject, subject);
        Fill(m_clip, clip);
    }

    void InsertCrossings() {
        // Two plain polygons cross at most once per pair of edges; float noise on huge
        // coordinates must not split edges forever.
        m_maxCrossings = 4 * size_t(m_subject.count) * size_t(m_clip.count) + 16;
        std::vector<TClipNode*> corners;
        for (TClipNode* n = m_subject.head; n; n = n->next) corners.push_back(n);
        for (size_t i = 0; i < corners.size(); ++i) SplitAtCrossings(corners[i], corners[(i + 1) % corners.size()]);
    }
    int Crossings() const { return m_crossings; }

    // Follows the ring from the first node that enters the clip polygon. Every step visits
    // one node in one of two states, so a trace that has not closed after that many steps
    // never will (degenerate input): what was traced is kept.
    CPolygon Trace() const {
        CPolygon result;
        const TClipNode* start = nullptr;
        for (const TClipNode* n = m_subject.head; n && !start; n = n->next)
            if (n->status == kInside && n->prevRing->status == kOutside) start = n;
        if (!start) return result;
        const size_t limit = 2 * size_t(m_subject.count + m_clip.count) + 2;
        const TClipNode* node = start;
        for (size_t step = 0; step < limit; ++step) {
            result.AddVertex({node->x, node->y});
            if (node->neighbour && step > 0) node = node->neighbour;
            node = node->nextRing;
            if (std::fabs(node->x - start->x) <= kSamePosition && std::fabs(node->y - start->y) <= kSamePosition) break;
        }
        return result;
    }

private:
    void Fill(TClipRing& ring, const CPolygon& polygon) {
        for (const auto& v : polygon.vertices) {
            TClipNode& node = m_nodes.emplace_back();
            node.x = v.Pos.X;
            node.y = v.Pos.Y;
            ring.Append(&node);
        }
    }

    void Classify(TClipNode* node, const TClipRing& other) {
        if (node->status == kUnclassified) node->status = PointInLinkedPolygon(other, node->x, node->y) ? kInside : kOutside;
    }

    // Splits the subject edge c-d at its crossings with the clip ring's edges. A work list
    // keeps the order of the recursive form (the part before a crossing first) without
    // growing the call stack.
    void SplitAtCrossings(TClipNode* c, TClipNode* d) {
        std::vector<std::pair<TClipNode*, TClipNode*>> work{{c, d}};
        while (!work.empty() && size_t(m_crossings) < m_maxCrossings) {
            auto [from, to] = work.back();
            work.pop_back();
            Classify(from, m_clip);
            TClipNode* n = nullptr;
            TCrossing crossing{};
            if (!FindCrossing(from, to, n, crossing)) continue;
            TClipNode& inSubject = m_nodes.emplace_back();
            TClipNode& inClip = m_nodes.emplace_back();
            for (TClipNode* made : {&inSubject, &inClip}) {
                made->x = crossing.x;
                made->y = crossing.y;
                made->alpha = crossing.alpha;
                made->status = kInside;
                made->vertex = false;
            }
            m_subject.InsertAfter(from, &inSubject);
            m_clip.InsertAfter(n, &inClip);
            inSubject.neighbour = &inClip;
            inClip.neighbour = &inSubject;
            ++m_crossings;
            work.emplace_back(&inSubject, to);
            work.emplace_back(from, &inSubject);
        }
    }

    bool FindCrossing(const TClipNode* c, const TClipNode* d, TClipNode*& at, TCrossing& crossing) {
        for (TClipNode* n = m_clip.head; n; n = n->next) {
            Classify(n, m_subject);
            const TClipNode* e = n->nextRing;
            if (!IntersectSegments(c->x, c->y, d->x, d->y, n->x, n->y, e->x, e->y, crossing)) continue;
            if (Near(crossing, c) || Near(crossing, d) || Near(crossing, n) || Near(crossing, e)) continue;
            at = n;
            return true;
        }
        return false;
    }

    std::deque<TClipNode> m_nodes;  // owns every node of both rings
    TClipRing m_subject, m_clip;
    int m_crossings = 0;
    size_t m_maxCrossings = 0;
};

}  // namespace
}  // namespace VE::Internal

namespace VE {

CPolygon ClipPolygons(const CPolygon& subject, const CPolygon& clip) {
    if (subject.vertices.size() < 3 || clip.vertices.size() < 3) return CPolygon();
    Internal::CClipper clipper(subject, clip);
    clipper.InsertCrossings();
    if (clipper.Crossings() == 0) {
        const auto first = [](const CPolygon& p) { return irr::core::vector2df(p.vertices[0].Pos.X, p.vertices[0].Pos.Y); };
        if (PointInCPolygon(subject, first(clip))) return clip;
        if (PointInCPolygon(clip, first(subject))) return subject;
    }
    return clipper.Trace();
}

}  // namespace VE
