/*
 * Plays the game through key presses alone, judging from periodic looks at the scene with a delay
 * like a person's reaction. LookAtScene reduces the scene to boxes that hurt, can be shot or can
 * be picked up, and BeforeFrame passes each look through pending_, actedOn_ and before_, so
 * decisions rest on a look one interval old. Decide gets velocities from the two older looks,
 * scores a grid of places and keeps the cheapest as the goal. On the frames between, BeforeFrame
 * steers there by the moves it has itself commanded, without looking at the real position. It has
 * to be called once a frame, before the frame runs.
 */
#include "EndToEnd/FairPlay/FairPlayBot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "Components/Enemies/BossBehaviour.h"
#include "Components/Enemies/Enemy.h"
#include "Components/Player/Controller.h"
#include "Components/Player/Ultimate_Logic.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "EndToEnd/TestHost.h"
#include "Physics/ColliderComp.h"
#include "Physics/RigidBody.h"
#include "Resources/DataNames.h"
#include "Scene/QEZScene.h"
#include "Scene/SceneManager.h"

namespace fairplay {

namespace {

// The README's playing keys.
constexpr int kKeyA = 65, kKeyD = 68, kKeyW = 87, kKeyS = 83, kKeySpace = 32, kKeyDown = 40;

// Groups whose touch costs the player a heart, and the pickups' group.
bool Hurts(int group) { return group == 2 || group == 4 || group == 11 || group == 13; }
constexpr int kPickupGroup = 5;

// Scene coordinates have their origin at the screen's centre, so the visible area is 1920 by 1080
// units.
constexpr float kScreenHalfWidth = 960.0f, kScreenHalfHeight = 540.0f;
constexpr float kShotSpeed = 1400.0f;  // how fast the starting gun's shots fly
constexpr float kTrailWeight = 50.0f;  // cost per cell a boss went through lately
// Half a second at 60 frames a second.
constexpr int kPlanFrames = 30;
// In units a second: between looks 0.2 s apart it is a move of more than 240 units.
constexpr float kTeleportSpeed = 1200.0f;  // faster than this between looks is a jump
// As Decide uses it, the time after a boss appears or jumps during which it is not aimed at and
// its row is avoided: 1.5 s.
constexpr int kWaryFrames = 90;        // how far ahead a move is judged

bool OnScreen(const QZVec2& p, float slack = 0.0f) {
    return std::fabs(p.x) < kScreenHalfWidth + slack && std::fabs(p.y) < kScreenHalfHeight + slack;
}

}  // namespace

// Joins the world boxes of all the shapes into one. GetWorldBox gives a centre and full sizes,
// hence the halving: shapes 40 wide centred at x 0 and 100 span -20 to 120, so the centre is 50
// and the half width 70. Without a collider or shapes it returns false and leaves both outputs as
// they were.
bool BodyBox(const QEZ::GameObject* object, QZVec2& centre, QZVec2& half) {
    const auto* collider = object->GetComp<ColliderComp>();
    if (!collider || collider->shapes.empty()) return false;
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const ColliderShape& shape : collider->shapes) {
        const QZVec4 box = shape.GetWorldBox();
        x0 = std::min(x0, box.x - box.z / 2.0f);
        x1 = std::max(x1, box.x + box.z / 2.0f);
        y0 = std::min(y0, box.y - box.w / 2.0f);
        y1 = std::max(y1, box.y + box.w / 2.0f);
    }
    centre = QZVec2((x0 + x1) / 2.0f, (y0 + y1) / 2.0f);
    half = QZVec2((x1 - x0) / 2.0f, (y1 - y0) / 2.0f);
    return true;
}


// A portal on an edge of the screen is where a hand comes out, across the screen from it: a
// column from a portal above or below, a row from one at a side.
Look::Thing PortalReach(const QEZ::GameObject* object) {
    Look::Thing thing;
    thing.id = static_cast<int>(object->GetId());
    thing.hurts = true;
    const QZVec2 p = QEZ::TransformComp::PositionOf(object);
    // The screen's diagonals divide the two cases. A portal at (900, 200) compares 200 with 900 *
    // 540 / 960 = 506 and gives a row at y 200; one at (300, 540) compares 540 with 169 and gives
    // a column at x 300.
    if (std::fabs(p.y) >= std::fabs(p.x) * kScreenHalfHeight / kScreenHalfWidth) {
        thing.centre = QZVec2(p.x, 0.0f);
        thing.half = QZVec2(160.0f, kScreenHalfHeight);
    } else {
        thing.centre = QZVec2(0.0f, p.y);
        thing.half = QZVec2(kScreenHalfWidth, 160.0f);
    }
    return thing;
}

Look LookAtScene(int frame) {
    Look look;
    look.frame = frame;
    const QEZ::Scene* scene = QEZ::SceneManager::currentScene;
    if (!scene) return look;
    // The player comes before the loop because the wall limits below need its body offset and
    // size.
    const QEZ::GameObject* player = scene->FindObject("Player");
    if (player && player->Active) {
        look.hasPlayer = true;
        look.player = QEZ::TransformComp::PositionOf(player);
        QZVec2 centre, half;
        if (BodyBox(player, centre, half)) {
            look.bodyOffset = centre - look.player;
            look.bodyHalf = half;
        }
        if (const auto* special = player->GetComp<Ultimate_Logic>()) look.specialUses = special->uses;
    }
    for (const QEZ::GameObject* object : scene->objects) {
        if (!object->Active || object == player) continue;
        const auto* body = object->GetComp<RigidBody>();
        QZVec2 centre, half;
        // Tested ahead of the body check, so a portal counts even without a rigid body or a
        // collider.
        if (object->ArchetypeName == DataNames::kPortalArch) {
            look.things.push_back(PortalReach(object));
            continue;
        }
        if (!body || !BodyBox(object, centre, half)) continue;
        // The walls that hold the player in keep its body inside them.
        if (object->name.rfind("PlayerWall", 0) == 0 && look.hasPlayer) {
            // A wall wider than it is tall limits y, another limits x, and the side of the centre
            // it lies on picks the upper or lower limit. The limits are for the player's position,
            // not its box: a right wall at x 980 with half width 20, a body offset of 5 and a body
            // half width of 30 give 980 - 20 - 5 - 30 = 925. With several walls on a side the
            // tightest holds.
            const bool across = half.x > half.y;
            if (across && centre.y > 0.0f)
                look.high.y = std::min(look.high.y, centre.y - half.y - look.bodyOffset.y - look.bodyHalf.y);
            else if (across)
                look.low.y = std::max(look.low.y, centre.y + half.y - look.bodyOffset.y + look.bodyHalf.y);
            else if (centre.x > 0.0f)
                look.high.x = std::min(look.high.x, centre.x - half.x - look.bodyOffset.x - look.bodyHalf.x);
            else
                look.low.x = std::max(look.low.x, centre.x + half.x - look.bodyOffset.x + look.bodyHalf.x);
            continue;
        }
        // A shape kept far away while its sprite shows (a beam still opening) hurts once it
        // comes in: a person sees the sprite and keeps out of it.
        const QZVec2 drawn = QEZ::TransformComp::PositionOf(object);
        if (!OnScreen(centre, 2000.0f) && OnScreen(drawn)) {
            const auto* transform = QEZ::TransformComp::Of(object);
            const ColliderShape& shape = object->GetComp<ColliderComp>()->shapes.front();
            centre = drawn;
            // The absolute value keeps the size positive for a mirrored sprite with negative
            // scale.
            half = QZVec2(std::fabs(transform->Local.scale.x * shape.relativeScale.x) / 2.0f,
                          std::fabs(transform->Local.scale.y * shape.relativeScale.y) / 2.0f);
        }
        Look::Thing thing;
        thing.id = static_cast<int>(object->GetId());
        thing.centre = centre;
        thing.half = half;
        thing.hurts = Hurts(body->group);
        thing.pickup = body->group == kPickupGroup;
        const Enemy* enemy = object->GetDerivedComp<Enemy>();
        // A target needs its centre on screen, while listing needs just some part there: at x 1000
        // with half width 60 a hurting enemy is listed, since 940 is under 960, but is not aimed
        // at.
        thing.target = enemy && enemy->active && !enemy->dead && OnScreen(centre);
        thing.boss = enemy && object->GetComp<BossBehaviour>();
        // Only what shows: a box with some part on the screen.
        const bool shows = std::fabs(centre.x) - half.x < kScreenHalfWidth && std::fabs(centre.y) - half.y < kScreenHalfHeight;
        if (shows && (thing.hurts || thing.pickup || thing.target)) look.things.push_back(thing);
    }
    return look;
}

Bot::Bot(uint32_t seed, Style style) : seed_(seed), style_(style), random_(seed) {}

// Where the player should be by now: its place in the look acted on plus the moves commanded
// since, held within the walls because a key pressed against a wall moves nothing.
QZVec2 Bot::Reckoned() const {
    QZVec2 p = actedOn_.player + movedSinceActed_;
    p.x = std::max(actedOn_.low.x, std::min(actedOn_.high.x, p.x));
    p.y = std::max(actedOn_.low.y, std::min(actedOn_.high.y, p.y));
    return p;
}

// How bad it is to move from `from` to `to` (each axis at the player's speed, then standing)
// over the next half second, with every hurting thing carried on as it was seen moving.
float Bot::Danger(const QZVec2& from, const QZVec2& to, float lookAge) const {
    // Reads velocity_ by the index of actedOn_.things, so Decide has to fill it for the current
    // look first.
    float cost = 0.0f;
    // Eleven samples, from frame 0 to frame 30.
    for (int f = 0; f <= kPlanFrames; f += 3) {
        const float travel = kStep * f;
        QZVec2 p = from;
        p.x += std::max(-travel, std::min(travel, to.x - from.x));
        p.y += std::max(-travel, std::min(travel, to.y - from.y));
        const QZVec2 body = p + actedOn_.bodyOffset;
        const float t = lookAge + f / 60.0f;  // seconds since the look
        // The margin grows with the age of the guess: 12 units at the look itself, 47 units 0.7 s
        // later.
        const float margin = 12.0f + 50.0f * t;
        // Falls from 1 now to 0.5 at the end of the plan, since later hits can still be dodged by
        // a new decision.
        const float urgency = 1.0f - 0.5f * f / kPlanFrames;
        for (size_t i = 0; i < actedOn_.things.size(); ++i) {
            const Look::Thing& thing = actedOn_.things[i];
            if (!thing.hurts) continue;
            const QZVec2 at = thing.centre + velocity_[i] * t;
            const float gapX = std::fabs(body.x - at.x) - thing.half.x - actedOn_.bodyHalf.x - margin;
            const float gapY = std::fabs(body.y - at.y) - thing.half.y - actedOn_.bodyHalf.y - margin;
            // Boxes overlap only when both axes do, so the larger gap decides. An overlap in all
            // eleven samples adds 8250 in total, while a gap of 20 adds at most 20 a sample; a
            // near miss is thus far cheaper than a hit.
            const float gap = std::max(gapX, gapY);
            if (gap < 0.0f)
                cost += 1000.0f * urgency;
            else if (gap < 70.0f)
                cost += (70.0f - gap) * 0.4f * urgency;
        }
    }
    return cost;
}

void Bot::RememberBosses(const Look& look, const Look& earlier) {
    for (auto& column : bossTrail_)
        for (float& cell : column) cell *= 0.995f;  // a look each 0.2 s: half gone in about 28 s
    const float cellW = 2.0f * kScreenHalfWidth / kCellsX, cellH = 2.0f * kScreenHalfHeight / kCellsY;
    // Sets cells to 1 instead of adding to them, so a boss that stays in one place does not pile
    // up cost.
    auto paint = [&](const QZVec2& centre, const QZVec2& half) {
        const int x0 = static_cast<int>((centre.x - half.x + kScreenHalfWidth) / cellW);
        const int x1 = static_cast<int>((centre.x + half.x + kScreenHalfWidth) / cellW);
        const int y0 = static_cast<int>((centre.y - half.y + kScreenHalfHeight) / cellH);
        const int y1 = static_cast<int>((centre.y + half.y + kScreenHalfHeight) / cellH);
        for (int x = std::max(0, x0); x <= std::min(kCellsX - 1, x1); ++x)
            for (int y = std::max(0, y0); y <= std::min(kCellsY - 1, y1); ++y) bossTrail_[x][y] = 1.0f;
    };
    for (const Look::Thing& thing : look.things) {
        if (!thing.boss || !thing.hurts) continue;
        // The way it came since the look before, not only where it is: a leap is remembered whole.
        QZVec2 from = thing.centre;
        // A boss not in the earlier look keeps from at its own centre and marks just the place
        // where it is.
        for (const Look::Thing& before : earlier.things)
            if (before.id == thing.id) from = before.centre;
        const QZVec2 way = thing.centre - from;
        // Stamps lie under 40 units apart up to the cap: a leap of 400 takes 11 steps of about 36,
        // one of 1200 takes 20 steps of 60.
        const int steps = std::min(20, 1 + static_cast<int>(std::hypot(way.x, way.y) / 40.0f));
        for (int i = 0; i <= steps; ++i) paint(from + way * (static_cast<float>(i) / steps), thing.half);
    }
}

// A sum over the cells the body would cover, so a place half inside the trail costs less than one
// wholly inside. Four fresh cells come to 4 * kTrailWeight = 200 in Decide.
float Bot::BossTrailAt(const QZVec2& body) const {
    const float cellW = 2.0f * kScreenHalfWidth / kCellsX, cellH = 2.0f * kScreenHalfHeight / kCellsY;
    const QZVec2 half = actedOn_.bodyHalf;
    float sum = 0.0f;
    for (int x = static_cast<int>((body.x - half.x + kScreenHalfWidth) / cellW);
         x <= static_cast<int>((body.x + half.x + kScreenHalfWidth) / cellW); ++x)
        for (int y = static_cast<int>((body.y - half.y + kScreenHalfHeight) / cellH);
             y <= static_cast<int>((body.y + half.y + kScreenHalfHeight) / cellH); ++y)
            if (x >= 0 && x < kCellsX && y >= 0 && y < kCellsY) sum += bossTrail_[x][y];
    return sum;
}

void Bot::Decide(int frame) {
    hasGoal_ = false;
    special_ = false;
    // Without a goal BeforeFrame presses no movement key; a Standing bot still holds fire down.
    if (!actedOn_.hasPlayer || style_ == Style::Standing) return;
    velocity_.assign(actedOn_.things.size(), QZVec2());
    // Things are matched by id between the two looks: 30 units in 0.2 s make 150 units a second.
    // Something new in this look keeps a velocity of zero.
    const float between = (actedOn_.frame - before_.frame) / 60.0f;
    for (size_t i = 0; i < actedOn_.things.size(); ++i)
        for (const Look::Thing& earlier : before_.things)
            if (earlier.id == actedOn_.things[i].id && between > 0.0f) {
                velocity_[i] = (actedOn_.things[i].centre - earlier.centre) * (1.0f / between);
                break;
            }
    const float lookAge = (frame - actedOn_.frame) / 60.0f;
    const QZVec2 from = Reckoned();
    std::vector<bool> wary(actedOn_.things.size(), false);
    for (size_t i = 0; i < actedOn_.things.size(); ++i) {
        const Look::Thing& thing = actedOn_.things[i];
        if (!thing.boss) continue;
        bool seenBefore = false;
        for (const Look::Thing& earlier : before_.things) seenBefore = seenBefore || earlier.id == thing.id;
        const float speed = std::hypot(velocity_[i].x, velocity_[i].y);
        // A boss that was not in the look before, or that moved too fast to have walked, starts
        // its wary time afresh.
        if (!seenBefore || speed > kTeleportSpeed) bossArrived_[thing.id] = actedOn_.frame;
        const auto arrived = bossArrived_.find(thing.id);
        wary[i] = arrived != bossArrived_.end() && actedOn_.frame - arrived->second < kWaryFrames;
    }

    // The target: the awake enemy ahead that is quickest to line up with, led by its motion.
    const Look::Thing* target = nullptr;
    float aimY = from.y, best = 1e9f;
    int hurting = 0;
    bool bossUp = false;
    for (size_t i = 0; i < actedOn_.things.size(); ++i) {
        const Look::Thing& thing = actedOn_.things[i];
        if (thing.hurts && OnScreen(thing.centre) && std::fabs(thing.centre.x - from.x) < 500.0f) ++hurting;
        if (!thing.target) continue;
        // Set before the wary test, so a boss that has just arrived can still draw the special
        // ability.
        bossUp = bossUp || thing.boss;
        if (wary[i]) continue;
        const float ahead = thing.centre.x - (from.x + actedOn_.bodyOffset.x);
        // Leaves out enemies behind the player as well, whose distance ahead is negative.
        if (ahead < 120.0f) continue;
        // With an enemy 700 units ahead the shot flies 0.5 s; if the look is 0.2 s old, an enemy
        // climbing at 100 units a second is aimed at 70 units above where it was seen.
        const float flight = ahead / kShotSpeed + lookAge;
        const float y = thing.centre.y + velocity_[i].y * flight;
        // Seconds to line up with the enemy plus half the shot's flight time, so of two at the
        // same height the nearer wins.
        const float cost = std::fabs(y - from.y) / (kStep * 60.0f) + ahead / kShotSpeed * 0.5f;
        if (cost < best) {
            best = cost;
            target = &thing;
            aimY = y;
        }
    }
    // The nearest pickup on screen.
    const Look::Thing* pickup = nullptr;
    // Also the limit: a pickup 900 or more units away is ignored.
    float nearest = 900.0f;
    for (const Look::Thing& thing : actedOn_.things) {
        // Pickups fly to a player near them; far ahead, the enemies are nearer than they are.
        if (!thing.pickup || !OnScreen(thing.centre) || thing.centre.x > 400.0f) continue;
        const float d = std::hypot(thing.centre.x - from.x, thing.centre.y - from.y);
        if (d < nearest) {
            nearest = d;
            pickup = &thing;
        }
    }

    // Stand back on the left, where there is the most time to see things coming, a little
    // differently each time as a person would.
    std::uniform_real_distribution<float> jitter(-40.0f, 40.0f);
    // Drawn once for a decision, between -520 and -440, so that all places are measured against
    // the same home.
    const float homeX = -480.0f + jitter(random_);
    float best_cost = 1e30f;
    QZVec2 choice = from;
    // Places near and far: a column or row about to be swept may be wide.
    static const float kReach[] = {-600.0f, -360.0f, -180.0f, -90.0f, 0.0f, 90.0f, 180.0f, 360.0f, 600.0f};
    for (float dx : kReach)
        for (float dy : kReach) {
            // The grid has 81 places, staying put among them. Vertical reach is 0.6 of the
            // horizontal, at most 360 units, and places beyond the walls are pulled back to the
            // limits.
            QZVec2 to(from.x + dx, from.y + dy * 0.6f);
            to.x = std::max(actedOn_.low.x, std::min(actedOn_.high.x, to.x));
            to.y = std::max(actedOn_.low.y, std::min(actedOn_.high.y, to.y));
            float cost = Danger(from, to, lookAge);
            // Being 100 units off the aiming height costs 200, less than one overlap sample in
            // Danger, so dodging comes before shooting.
            if (target && style_ != Style::Pacifist) cost += std::fabs(to.y - aimY) * 2.0f;
            cost += std::fabs(to.x - homeX) * 0.25f;
            // Against a wall there is one way fewer to go.
            cost += std::max(0.0f, actedOn_.low.x + 150.0f - to.x) * 2.0f;
            // Floor and ceiling begin to cost 100 units away: a place 30 units from either adds
            // 70.
            cost += std::max(0.0f, actedOn_.low.y + 100.0f - to.y) + std::max(0.0f, to.y - actedOn_.high.y + 100.0f);
            cost += BossTrailAt(to + actedOn_.bodyOffset) * kTrailWeight;
            for (size_t i = 0; i < actedOn_.things.size(); ++i) {
                const Look::Thing& thing = actedOn_.things[i];
                // Big things at the sides (hands) close in along their row, and what waits behind
                // the player cannot be shot first.
                const bool closing = thing.hurts && thing.half.x < 300.0f &&
                                     ((thing.half.y >= 150.0f && std::fabs(thing.centre.x) > 500.0f) ||
                                      (thing.half.x > 50.0f && thing.centre.x < from.x - 150.0f &&
                                       OnScreen(thing.centre)));
                // A flat charge for sharing the thing's row, whatever the horizontal distance.
                // With half heights of 150 and 30 the row reaches 150 + 30 + 60 = 240 units to
                // each side of its centre.
                if ((wary[i] || closing) && std::fabs(to.y + actedOn_.bodyOffset.y - thing.centre.y) <
                                                thing.half.y + actedOn_.bodyHalf.y + 60.0f)
                    cost += 600.0f;
            }
            if (pickup) cost += std::hypot(to.x - pickup->centre.x, to.y - pickup->centre.y) * 0.5f;
            // Keeps 350 units between the player and the target: at 250 it adds 200. Unlike the
            // aiming term this applies to a Pacifist too.
            if (target && target->centre.x - to.x < 350.0f) cost += (350.0f - (target->centre.x - to.x)) * 2.0f;
            if (cost < best_cost) {
                best_cost = cost;
                choice = to;
            }
        }
    goal_ = choice;
    hasGoal_ = true;
    // Setting this environment variable to any value prints each decision, with the danger of
    // staying put beside the cost of the chosen place.
    if (std::getenv("FAIRPLAY_TRACE")) {
        std::printf("  %.1f s: at (%.0f, %.0f) to (%.0f, %.0f) cost %.0f stay %.0f aim %.0f at %.0f,%.0f;", frame / 60.0,
                    from.x, from.y, choice.x, choice.y, best_cost, Danger(from, from, lookAge), aimY,
                    target ? target->centre.x : 0.0f, target ? target->centre.y : 0.0f);
        for (size_t i = 0; i < actedOn_.things.size(); ++i) {
            const Look::Thing& t = actedOn_.things[i];
            if (t.boss) std::printf(" {boss %d at %.0f,%.0f v%.0f,%.0f wary %d target %d}", t.id, t.centre.x, t.centre.y,
                                    velocity_[i].x, velocity_[i].y, int(wary[i]), int(t.target));
            if (t.hurts && std::fabs(t.centre.x - from.x) < 500.0f && std::fabs(t.centre.y - from.y) < 500.0f)
                std::printf(" [%.0f,%.0f v%.0f,%.0f h%.0f,%.0f]", t.centre.x, t.centre.y, velocity_[i].x, velocity_[i].y,
                            t.half.x, t.half.y);
        }
        std::printf("\n");
    }
    special_ = style_ == Style::Careful && actedOn_.specialUses > 0 && (bossUp || hurting >= 4);
}

// Sends a message only when the key's state changes, so callers can state the wanted state every
// frame without repeating key-downs.
void Bot::SetKey(e2e::TestHost& host, platform::WindowHandle window, int vk, bool down) {
    if (held_[vk] == down) return;
    held_[vk] = down;
    if (down)
        host.KeyDown(window, vk);
    else
        host.KeyUp(window, vk);
}

void Bot::BeforeFrame(e2e::TestHost& host, platform::WindowHandle window, int frame) {
    if (frame % kLookFrames == 0) {
        // The order matters: each look moves one place back before its slot is filled again. The
        // moves counted since the pending look go with it, as that look is now the one acted on.
        before_ = std::move(actedOn_);
        actedOn_ = std::move(pending_);
        movedSinceActed_ = movedSincePending_;
        pending_ = LookAtScene(frame);
        movedSincePending_ = QZVec2();
        RememberBosses(actedOn_, before_);
        // Velocities need two looks with the player in them, so the third look is the earliest at
        // which a decision can be made.
        if (before_.hasPlayer && actedOn_.hasPlayer) Decide(frame);
    }

    const bool fire = style_ != Style::Pacifist;
    SetKey(host, window, kKeySpace, fire);
    // The special ability is a tap: down for one frame, up the next.
    SetKey(host, window, kKeyDown, special_ && !held_[kKeyDown]);
    // One decision gives at most one press; the next frame then lets the key go.
    special_ = false;

    int mx = 0, my = 0;
    if (hasGoal_) {
        const QZVec2 p = Reckoned();
        // A gap under half a step is left alone, because a whole step would land farther past the
        // goal and the bot would shake back and forth.
        const float half = kStep / 2.0f;
        if (goal_.x > p.x + half) mx = 1;
        if (goal_.x < p.x - half) mx = -1;
        if (goal_.y > p.y + half) my = 1;
        if (goal_.y < p.y - half) my = -1;
    }
    SetKey(host, window, kKeyD, mx > 0);
    SetKey(host, window, kKeyA, mx < 0);
    SetKey(host, window, kKeyW, my > 0);
    SetKey(host, window, kKeyS, my < 0);
    // Both axes move a full step on a diagonal, as Danger assumes. The move goes to both counters,
    // since the pending look will need its own count when it becomes the one acted on.
    const QZVec2 move(mx * kStep, my * kStep);
    movedSinceActed_ = movedSinceActed_ + move;
    movedSincePending_ = movedSincePending_ + move;
}

void Bot::ReleaseAll(e2e::TestHost& host, platform::WindowHandle window) {
    // Goes through SetKey, so only keys held down get a key-up and held_ ends up all false.
    for (int vk = 0; vk < 256; ++vk) SetKey(host, window, vk, false);
}

}  // namespace fairplay
