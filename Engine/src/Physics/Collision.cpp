/*
 * Finds where two placed shapes overlap and works out how to part them. CollideShapes picks a test
 * by kind and angle, and on a hit the test fills a Contact with point, normal and penetration.
 * CorrectPositions and ApplyImpulse then use that normal, which must run from the first body to
 * the second, and share the effect by inverse mass. Nothing is kept between calls, and a Contact
 * is meaningful only after a test has returned true.
 */
#include "Physics/Collision.h"

#include <cfloat>
#include <cmath>

namespace QEZ {

namespace {

// Used where two centres coincide and no direction is defined.
const QZVec2 kFallbackNormal(0.0f, 1.0f);

// Centres closer than this on an axis count as in line.
constexpr float kInLine = 1e-5f;

float Length(const QZVec2& v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// std::fmax and std::fmin (a NaN gives way to the other value), without a call.
float Max(float a, float b) { return a > b || b != b ? a : b; }
float Min(float a, float b) { return a < b || b != b ? a : b; }

// About the origin, by the angle whose cosine and sine are given.
QZVec2 Rotate(const QZVec2& p, float c, float s) { return {c * p.x - s * p.y, s * p.x + c * p.y}; }

// Outward normal of the face of the box that the point lies on.
QZVec2 FaceNormal(const QZVec2& boxCentre, float width, float height, const QZVec2& p) {
    // The x faces are tested first, so a corner counts as part of a side face: for a 2 by 2 box at
    // the origin, (1, 1) gives (1, 0).
    if (p.x >= boxCentre.x + width * 0.5f) return {1.0f, 0.0f};
    if (p.x <= boxCentre.x - width * 0.5f) return {-1.0f, 0.0f};
    if (p.y <= boxCentre.y - height * 0.5f) return {0.0f, -1.0f};
    return {0.0f, 1.0f};
}

}  // namespace

bool CircleVsCircle(const QZVec2& centreA, float radiusA, const QZVec2& centreB, float radiusB, Contact& contact) {
    const QZVec2 d = centreB - centreA;
    const float distance = Length(d);
    // Touching circles do not count, and the negated test also turns a NaN distance into a miss.
    // Radii of 1 and 1 at distance 1.5 hit with penetration 0.5.
    if (!(radiusA + radiusB > distance)) return false;
    contact.normal = distance > 0.0f ? QZVec2(d.x / distance, d.y / distance) : kFallbackNormal;
    contact.point = centreA + contact.normal * radiusA;
    contact.penetration = radiusA + radiusB - distance;
    return true;
}

bool CircleVsAabb(const QZVec2& boxCentre, float width, float height, const QZVec2& circleCentre, float radius,
                  Contact& contact) {
    const float halfW = width * 0.5f, halfH = height * 0.5f;
    // Clamping the circle's centre to the box gives the box point nearest to it; a centre within
    // the box is its own nearest point, at distance 0.
    const QZVec2 q(Max(boxCentre.x - halfW, Min(circleCentre.x, boxCentre.x + halfW)),
                   Max(boxCentre.y - halfH, Min(circleCentre.y, boxCentre.y + halfH)));
    const QZVec2 d = circleCentre - q;
    const float distance = Length(d);
    if (!(radius > distance)) return false;

    // Strict on all sides: a centre exactly on the outline is left to the code below, which takes
    // its normal from the face.
    const bool inside = q.x > boxCentre.x - halfW && q.x < boxCentre.x + halfW && q.y > boxCentre.y - halfH &&
                        q.y < boxCentre.y + halfH;
    if (inside) {
        const QZVec2 offset = circleCentre - boxCentre;
        contact.point = circleCentre;
        // Goes out along the axis with the larger offset from the box's centre, ties going to x.
        // The penetration is the travel that brings the whole circle past that face: half width 2,
        // radius 0.5 and offset 1.5 give 1.
        if (std::fabs(offset.x) < std::fabs(offset.y)) {
            contact.normal = QZVec2(0.0f, 1.0f);
            contact.penetration = halfH + radius - std::fabs(offset.y);
        } else {
            contact.normal = QZVec2(1.0f, 0.0f);
            contact.penetration = halfW + radius - std::fabs(offset.x);
        }
        if (contact.normal.Dot(offset) < 0.0f) contact.normal = -contact.normal;
        return true;
    }

    // Centre outside or on the outline. A 2 by 2 box at the origin and a circle of radius 1 at
    // (1.5, 0) give point (1, 0), normal (1, 0) and penetration 0.5.
    contact.point = q;
    // The centre exactly on the outline leaves no direction from q: push out through that face.
    contact.normal = distance > 0.0f ? QZVec2(d.x / distance, d.y / distance)
                                     : FaceNormal(boxCentre, width, height, circleCentre);
    contact.penetration = radius - distance;
    return true;
}

bool CircleVsObb(const QZVec2& boxCentre, float width, float height, float angle, const QZVec2& circleCentre,
                 float radius, Contact& contact) {
    // Into the box's frame about the world origin, test there, and back.
    const float cosIn = std::cos(-angle), sinIn = std::sin(-angle);
    if (!CircleVsAabb(Rotate(boxCentre, cosIn, sinIn), width, height, Rotate(circleCentre, cosIn, sinIn), radius,
                      contact))
        return false;
    // Turning about the origin keeps lengths, so the penetration needs no change, and the normal
    // can be turned just like the point.
    const float cosOut = std::cos(angle), sinOut = std::sin(angle);
    contact.point = Rotate(contact.point, cosOut, sinOut);
    contact.normal = Rotate(contact.normal, cosOut, sinOut);
    return true;
}

bool AabbCornerContact(const QZVec2& centre1, float width1, float height1, const QZVec2& centre2, float width2,
                       float height2, Contact& contact) {
    const QZVec2 d = centre2 - centre1;
    const float overlapX = (width1 + width2) * 0.5f - std::fabs(d.x);
    const float overlapY = (height1 + height2) * 0.5f - std::fabs(d.y);
    // The axis with the smaller overlap is the shorter way out; a tie goes to y. For 2 by 2 boxes
    // at (0, 0) and (1.5, 0.5) the overlaps are 0.5 and 1.5, so the normal is along x and the
    // point is the corner (0.5, -0.5).
    if (overlapY > overlapX) {
        contact.normal = QZVec2(1.0f, 0.0f);
        contact.penetration = overlapX;
    } else {
        contact.normal = QZVec2(0.0f, 1.0f);
        contact.penetration = overlapY;
    }

    const float halfW2 = width2 * 0.5f, halfH2 = height2 * 0.5f;
    QZVec2 corners[4] = {
        {centre2.x + halfW2, centre2.y + halfH2},
        {centre2.x - halfW2, centre2.y + halfH2},
        {centre2.x + halfW2, centre2.y - halfH2},
        {centre2.x - halfW2, centre2.y - halfH2},
    };
    // Boxes in line on an axis have no corner inside each other; move the corners onto the line.
    if (std::fabs(centre1.y - centre2.y) < kInLine)
        for (QZVec2& corner : corners) corner.y = centre1.y;
    // Moving the left pair is enough, as corners 1 and 3 cover both the top and the bottom edge of
    // box 2. Equal boxes stacked in line would otherwise have corners only on the side faces,
    // which the strict test below rejects.
    if (std::fabs(centre1.x - centre2.x) < kInLine) {
        corners[1].x = centre1.x;
        corners[3].x = centre1.x;
    }

    // Turns the normal towards box 2. With no offset along the chosen axis it flips as well, so
    // equal boxes on one spot get (0, -1).
    if (!(contact.normal.Dot(d) > 0.0f)) contact.normal = -contact.normal;

    const float halfW1 = width1 * 0.5f, halfH1 = height1 * 0.5f;
    for (const QZVec2& corner : corners) {
        if (std::fabs(corner.x - centre1.x) < halfW1 && std::fabs(corner.y - centre1.y) < halfH1) {
            contact.point = corner;
            return true;
        }
    }
    return false;
}

bool AabbVsAabb(const QZVec2& centreA, float widthA, float heightA, const QZVec2& centreB, float widthB,
                float heightB, Contact& contact) {
    if (!(std::fabs(centreA.x - centreB.x) < (widthA + widthB) * 0.5f &&
          std::fabs(centreA.y - centreB.y) < (heightA + heightB) * 0.5f))
        return false;
    if (AabbCornerContact(centreA, widthA, heightA, centreB, widthB, heightB, contact)) return true;
    // With the boxes swapped the normal runs from B to A, hence the negation.
    if (AabbCornerContact(centreB, widthB, heightB, centreA, widthA, heightA, contact)) {
        contact.normal = -contact.normal;
        return true;
    }
    // Crossing boxes: no corner of either lies inside the other.
    AabbCornerContact(centreA, widthA, heightA, centreB, widthB, heightB, contact);
    // The swapped attempt overwrote the normal and penetration, so the call above writes them
    // again for A to B. It is already known to find no corner, so the point is the middle between
    // the centres.
    contact.point = (centreA + centreB) * 0.5f;
    return true;
}

// Separating axis test: two rectangles are apart exactly when their projections leave a gap on one
// of their four edge directions. With 2 by 2 boxes, A unturned at the origin and B turned by 45
// degrees at (2, 0), the x axis has the least overlap, 1 + 1.414 - 2 = 0.414, and the point is B's
// corner at (0.586, 0).
bool ObbVsObb(const PlacedShape& a, const PlacedShape& b, Contact& contact) {
    struct Box {
        QZVec2 centre, u, v;
        QZVec2 corners[4];
    };
    auto makeBox = [](const PlacedShape& shape) {
        Box box;
        box.centre = shape.centre;
        // u and v are half edges, so the sum of their absolute dot products with a unit axis is
        // the box's half extent along it.
        box.u = QZVec2(std::cos(shape.angle), std::sin(shape.angle)) * (shape.size.x * 0.5f);
        box.v = QZVec2(-box.u.y, box.u.x).Normalize() * (shape.size.y * 0.5f);
        const QZMtx33 m = Transform(shape.centre, shape.size, shape.angle).GetMatrix();
        box.corners[0] = m * QZVec2(0.5f, 0.5f);
        box.corners[1] = m * QZVec2(-0.5f, 0.5f);
        box.corners[2] = m * QZVec2(0.5f, -0.5f);
        box.corners[3] = m * QZVec2(-0.5f, -0.5f);
        return box;
    };
    const Box boxA = makeBox(a), boxB = makeBox(b);
    const QZVec2 axes[4] = {boxA.u, boxA.v, boxB.u, boxB.v};
    const QZVec2 s = boxB.centre - boxA.centre;

    float smallest = FLT_MAX;
    QZVec2 kept;
    for (const QZVec2& axis : axes) {
        const QZVec2 n = axis.Normalize();
        const float overlap = std::fabs(boxA.u.Dot(n)) + std::fabs(boxA.v.Dot(n)) + std::fabs(boxB.u.Dot(n)) +
                              std::fabs(boxB.v.Dot(n)) - std::fabs(s.Dot(n));
        // Only a real gap separates, so edges that just touch are a hit with penetration 0, unlike
        // in the other tests.
        if (overlap < 0.0f) return false;
        if (overlap < smallest) {
            smallest = overlap;
            kept = axis;
        }
    }

    const QZVec2 n = kept.Normalize();
    // On one of B's axes the deepest point is a corner of A, and the other way round.
    const bool keptIsB = kept == boxB.u || kept == boxB.v;
    // The match is by value, so an axis shared by both boxes counts as B's; either choice works,
    // as it is then a face direction of both.
    const Box& cornerBox = keptIsB ? boxA : boxB;
    const float target = (keptIsB ? boxB.centre : boxA.centre).Dot(n);
    int nearest = 0;
    float nearestDistance = FLT_MAX;
    for (int i = 0; i < 4; ++i) {
        // The corner whose projection comes closest to the other box's centre is the one that
        // reaches deepest.
        const float distance = std::fabs(cornerBox.corners[i].Dot(n) - target);
        if (distance < nearestDistance) {
            nearestDistance = distance;
            nearest = i;
        }
    }
    contact.point = cornerBox.corners[nearest];
    contact.normal = n.Dot(s) < 0.0f ? -n : n;
    contact.penetration = smallest;
    return true;
}

QZVec4 BoundingBox(const PlacedShape& shape) {
    if (shape.kind != SHAPE_AABB) return {shape.centre.x, shape.centre.y, 2.0f * shape.size.x, 2.0f * shape.size.x};
    const float c = std::cos(shape.angle), s = std::sin(shape.angle);
    const float w = shape.size.x, h = shape.size.y;
    // Adds the absolute reach of both turned edges on each axis: a 4 by 2 box turned by 90 degrees
    // gives about 2 by 4.
    return {shape.centre.x, shape.centre.y, std::fabs(c * w) + std::fabs(s * h), std::fabs(s * w) + std::fabs(c * h)};
}

bool CollideShapes(const PlacedShape& a, const PlacedShape& b, Contact& contact) {
    const bool boxA = a.kind == SHAPE_AABB, boxB = b.kind == SHAPE_AABB;
    if (!boxA && !boxB) return CircleVsCircle(a.centre, a.size.x, b.centre, b.size.x, contact);
    if (boxA && !boxB) {
        if (IsAxisAligned(a.angle)) return CircleVsAabb(a.centre, a.size.x, a.size.y, b.centre, b.size.x, contact);
        return CircleVsObb(a.centre, a.size.x, a.size.y, a.angle, b.centre, b.size.x, contact);
    }
    if (!boxA && boxB) {
        const bool hit = IsAxisAligned(b.angle)
                             ? CircleVsAabb(b.centre, b.size.x, b.size.y, a.centre, a.size.x, contact)
                             : CircleVsObb(b.centre, b.size.x, b.size.y, b.angle, a.centre, a.size.x, contact);
        // The box tests point from box to circle, but here the circle is the first shape.
        if (hit) contact.normal = -contact.normal;
        return hit;
    }
    // One turned box is enough to send the pair to the general test.
    if (IsAxisAligned(a.angle) && IsAxisAligned(b.angle))
        return AabbVsAabb(a.centre, a.size.x, a.size.y, b.centre, b.size.x, b.size.y, contact);
    return ObbVsObb(a, b, contact);
}

void CorrectPositions(QZVec2& positionA, QZVec2& positionB, float inverseMassA, float inverseMassB,
                      const Contact& contact) {
    const float sum = inverseMassA + inverseMassB;
    // Two immovable bodies would mean a division by zero below.
    if (sum == 0.0f) return;
    const QZVec2 correction = contact.normal * contact.penetration;
    // Inverse masses 1 and 3 with penetration 0.4 move A back by 0.1 and B forward by 0.3.
    positionA -= correction * inverseMassA / sum;
    positionB += correction * inverseMassB / sum;
}

void ApplyImpulse(QZVec2& velocityA, QZVec2& velocityB, float inverseMassA, float inverseMassB,
                  const QZVec2& normal) {
    const float sum = inverseMassA + inverseMassB;
    if (sum == 0.0f) return;
    const float vn = (velocityB - velocityA).Dot(normal);
    if (!(std::fabs(vn) > kImpulseThreshold)) return;
    // A closing speed of 2 (vn = -2) with inverse masses 1 and 1 gives j = (0.2 + 2) / 2 = 1.1.
    const float j = (vn * -kRestitution - vn) / sum;
    const QZVec2 impulse = normal * j;
    // Each side is weighted by its share of the inverse mass and by its inverse mass again.
    velocityA -= impulse * (inverseMassA / sum) * inverseMassA;
    velocityB += impulse * (inverseMassB / sum) * inverseMassB;
}

}  // namespace QEZ
