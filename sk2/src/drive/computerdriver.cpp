// SPDX-License-Identifier: GPL-3.0-or-later
#include "drive/computerdriver.h"

#include "core/sk2settings.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace sk2::race {

namespace {

// How the three skills drive.
struct SkillTraits
{
    double speedShare;  // of the car's top speed, the most it drives at
    double cornering;   // share of the car's quickest turn that it asks for in a bend
    double carMargin;   // how far from the road's edge it keeps the middle of its car
    double coneReach;   // how far off its line it goes for a cone
    double stopAfterMs; // how long it keeps trying before it notices it is getting nowhere
};

constexpr SkillTraits Traits[] = {
    {0.42, 0.60, 19, 24, 1600}, // SkillEasy
    {0.75, 0.90, 18, 30, 1200}, // SkillMedium
    {1.00, 1.30, 18, 36, 900},  // SkillHard
};

const SkillTraits &traitsOf(std::int32_t skill)
{
    return Traits[std::clamp(skill, SkillEasy, SkillHard)];
}

// The race polls the devices once per more than 50 ms, every fourth of its 60 steps a second, and
// each poll turns a car by one direction step of 11.25 degrees at most: the quickest turn, in
// radians per step.
constexpr int StepsPerPoll = 4;
constexpr double QuickestTurn = std::numbers::pi / 16 / StepsPerPoll;
// Braking takes 1 off the speed per poll, so the square of the speed falls by 2 / StepsPerPoll
// per pixel; plans leave room for a late poll.
constexpr double BrakingPerPixel = 0.6 * 2.0 / StepsPerPoll;
// Speed is let run this far over the plan before the driver brakes: a brake takes a whole 1 off,
// which costs more to win back than a slightly wide line.
constexpr double BrakeTolerance = 0.6;
// A car pointing this many direction steps away from the way the road runs slows down to turn.
constexpr double SharpTurn = 5;
constexpr double SharpTurnSpeed = 3;
// Steer when the way ahead lies more than this many direction steps off the car's heading.
constexpr double SteerSlack = 0.5;
// How far ahead (pixels) the driver aims: further the faster it goes.
constexpr double AimBase = 30;
constexpr double AimPerSpeed = 9;
// Searching the line round the car's last place: points behind and ahead (an underpass carries a
// car forward by some 60 pixels at once).
constexpr int SearchBack = 8;
constexpr int SearchAhead = 32;
// Further from the line than this the car has lost it (pushed off by the other car, say).
constexpr double LostDistance = 70;
// Getting nowhere: less than this many points of progress in the skill's time.
constexpr long StallPoints = 3;
// Getting free: how far ahead to aim (points, growing with each attempt), the speed to start at,
// and the progress after which the car races again.
constexpr int FreeAim = 6;
constexpr double FreeSpeed = 2.5;
constexpr long FreedPoints = 6;
constexpr std::uint32_t FreeTimeMs = 2500;
// Half a turn on the spot takes sixteen polls.
constexpr std::uint32_t TurnOnTheSpotMs = 1200;
// Passing: the room two cars need side by side, and how far ahead the driver looks for a car.
constexpr double PassingClearance = 36;
constexpr double PassingLook = 60;
constexpr double PassingExtraRoom = 6;
// Following: how far behind a car to keep, and the speed below which a car ahead is passed anywhere.
constexpr double FollowingGap = 70;
constexpr double CrawlingSpeed = 2;
// How far ahead a bend keeps two cars from going side by side, and the widest bend that does.
constexpr double BendLook = 120;
constexpr double SideBySideRadius = 250;
// A car is ahead once its place on the line is a car's length on.
constexpr int CarLengthPoints = 3;
// A cone is worth a detour that needs no sharper turn than this, in direction steps.
constexpr double ConeTurn = 2.5;

double dot(QPointF a, QPointF b)
{
    return a.x() * b.x() + a.y() * b.y();
}

// The way a direction points, as a unit vector on the screen.
QPointF headingOf(int direction)
{
    const double angle = direction * std::numbers::pi / 16;
    return {std::sin(angle), -std::cos(angle)};
}

// How many direction steps the car has to turn to point at target, -16..16, clockwise positive.
double turnToward(const CarView &car, QPointF target)
{
    const QPointF way = target - car.middle();
    const double wanted = std::atan2(way.x(), -way.y()) * 16 / std::numbers::pi;
    double turn = std::fmod(wanted - car.direction, 32.0);
    if (turn > 16)
        turn -= 32;
    else if (turn < -16)
        turn += 32;
    return turn;
}

} // namespace

ComputerDriver::ComputerDriver(std::int32_t skill, const CellCodes &course, const TrackGeometry &geometry,
                               Look look)
    : m_skill(std::clamp(skill, SkillEasy, SkillHard))
    , m_line(course, geometry, traitsOf(skill).carMargin)
    , m_look(std::move(look))
{
    Init(0);
}

void ComputerDriver::Init(std::int32_t)
{
    Available = !m_line.isEmpty();
}

const Pedals &ComputerDriver::decision()
{
    const DriverView view = m_look();
    if (!m_decided || view.now != m_decidedAt) {
        m_pedals = drive(view);
        m_decided = true;
        m_decidedAt = view.now;
    }
    return m_pedals;
}

bool ComputerDriver::Up()
{
    return decision().up;
}

bool ComputerDriver::Down()
{
    return decision().down;
}

bool ComputerDriver::Right()
{
    return decision().right;
}

bool ComputerDriver::Left()
{
    return decision().left;
}

Pedals ComputerDriver::drive(const DriverView &view)
{
    if (m_line.isEmpty())
        return {};
    if (view.car.maxSpeed != m_plannedTop)
        planSpeeds(view.car.maxSpeed);
    locate(view.car);
    if (m_manoeuvre == Manoeuvre::Racing && stalled(view.now)) {
        m_manoeuvre = Manoeuvre::Stopping;
        m_manoeuvreStart = view.now;
        m_manoeuvreProgress = m_progress;
    }
    return m_manoeuvre == Manoeuvre::Racing ? race(view) : recover(view);
}

void ComputerDriver::planSpeeds(double topSpeed)
{
    const SkillTraits &traits = traitsOf(m_skill);
    const int n = m_line.count();
    m_speeds.assign(static_cast<std::size_t>(n), 0.0);
    const double cap = std::max(topSpeed * traits.speedShare, 0.0);
    for (int i = 0; i < n; ++i) {
        const double bend = std::abs(m_line.at(i).bend);
        const double bendLimit = bend > 0 ? traits.cornering * QuickestTurn / bend : cap;
        m_speeds[static_cast<std::size_t>(i)] = std::min(cap, bendLimit);
    }
    // Brake in time for every bend: twice round, so that the bends after the start reach back
    // over it.
    for (int round = 0; round < 2; ++round) {
        for (int i = n - 1; i >= 0; --i) {
            const double next = m_speeds[static_cast<std::size_t>(m_line.wrap(i + 1))];
            double &here = m_speeds[static_cast<std::size_t>(i)];
            here = std::min(here, std::sqrt(next * next + m_line.spacing() * BrakingPerPixel));
        }
    }
    m_plannedTop = topSpeed;
}

void ComputerDriver::locate(const CarView &car)
{
    const QPointF middle = car.middle();
    const QPointF heading = headingOf(car.direction);
    if (!m_located) {
        m_index = m_line.nearest(middle, heading);
        m_located = true;
        return;
    }
    int index = m_line.nearestAround(middle, m_index, SearchBack, SearchAhead);
    const QPointF off = m_line.at(index).middle - middle;
    if (std::hypot(off.x(), off.y()) > LostDistance)
        index = m_line.nearest(middle, heading);
    const int n = m_line.count();
    int step = index - m_index;
    if (step > n / 2)
        step -= n;
    else if (step < -n / 2)
        step += n;
    m_progress += step;
    m_index = index;
}

bool ComputerDriver::stalled(std::uint32_t now)
{
    const auto window = static_cast<std::uint32_t>(traitsOf(m_skill).stopAfterMs);
    m_marks.push_back({now, m_progress});
    // Keep one mark at least the window old, and nothing older than that one.
    while (m_marks.size() > 1 && now - m_marks[1].time >= window)
        m_marks.pop_front();
    const Mark &oldest = m_marks.front();
    return now - oldest.time >= window && m_progress - oldest.progress < StallPoints;
}

int ComputerDriver::aimIndex(const CarView &car, double distance) const
{
    // The farthest point of the racing line within the distance that the car can make for straight
    // on without cutting across the roadside of a bend.
    const int farthest = std::max(1, static_cast<int>(distance / m_line.spacing()));
    int ahead = farthest;
    while (ahead > 1 && !m_line.clearWay(car.middle(), m_index, m_line.at(m_index + ahead).racing, m_index + ahead))
        --ahead;
    return m_index + ahead;
}

bool ComputerDriver::trafficTarget(const DriverView &view, int aim, QPointF &target, double &speedLimit) const
{
    const CarView &car = view.car;
    const CarView &other = view.other;
    if (!view.hasOther || other.hidden || car.hidden)
        return false;
    const QPointF theirs = other.middle();
    const QPointF way = theirs - car.middle();
    const double reach = AimBase + AimPerSpeed * car.speed + PassingLook;
    if (dot(way, way) > reach * reach)
        return false;
    const int n = m_line.count();
    const int at = m_line.nearestAround(theirs, m_index, CarLengthPoints, static_cast<int>(reach / m_line.spacing()) + 1);
    const int along = (at - m_index + n + n / 2) % n - n / 2;
    if (along < -CarLengthPoints)
        return false; // behind: it is for the other car to keep clear
    return along <= CarLengthPoints ? keepSide(view, aim, target, speedLimit)
                                     : passAhead(view, at, target, speedLimit);
}

bool ComputerDriver::keepSide(const DriverView &view, int aim, QPointF &target, double &speedLimit) const
{
    // Level with the other car, each keeps to its own side of it; the one behind drops back when the
    // road leaves no room for both.
    const QPointF theirs = view.other.middle();
    const QPointF mineAt = view.car.middle();
    const double their = m_line.offset(m_index, theirs);
    const double mine = m_line.offset(m_index, mineAt);
    if (std::abs(mine - their) > 2 * PassingClearance)
        return false;
    const CourseLine::Point &point = m_line.at(aim);
    const double room = point.room + PassingExtraRoom;
    const double aimed = m_line.offset(aim, point.racing);
    double wanted = mine <= their ? std::min(aimed, their - PassingClearance) : std::max(aimed, their + PassingClearance);
    const bool noRoom = std::abs(wanted) > room;
    wanted = std::clamp(wanted, -room, room);
    // Two cars cannot take a bend side by side: the one behind lets the other go first.
    if ((noRoom || bendAhead()) && dot(theirs - mineAt, m_line.at(m_index).ahead) > 0)
        speedLimit = std::min(speedLimit, view.other.speed - 0.5);
    if (wanted == aimed)
        return false;
    target = point.middle + point.right * wanted;
    return m_line.clearWay(mineAt, m_index, target, aim);
}

bool ComputerDriver::bendAhead() const
{
    const int ahead = static_cast<int>(BendLook / m_line.spacing());
    for (int i = 0; i <= ahead; ++i) {
        if (std::abs(m_line.at(m_index + i).bend) > 1 / SideBySideRadius)
            return true;
    }
    return false;
}

bool ComputerDriver::passAhead(const DriverView &view, int at, QPointF &target, double &speedLimit) const
{
    const CarView &car = view.car;
    const CarView &other = view.other;
    // Only a car no faster than this one is in the way.
    if (other.speed > car.speed + 0.5 && dot(headingOf(other.direction), headingOf(car.direction)) > 0)
        return false;
    const CourseLine::Point &point = m_line.at(at);
    const double their = m_line.offset(at, other.middle());
    const double mine = m_line.offset(at, point.racing);
    if (std::abs(mine - their) >= PassingClearance || std::abs(their) > point.room + PassingClearance)
        return false;
    // A car going about as fast as this one would (not as it does: following holds it back) is
    // followed, at a gap; so is one on the way into a bend, unless it hardly moves.
    const bool crawling = other.speed < CrawlingSpeed;
    if (!crawling && (speedLimit < other.speed + 0.5 || bendAhead())) {
        const double gap = ((at - m_index + m_line.count()) % m_line.count()) * m_line.spacing();
        if (gap < FollowingGap)
            speedLimit = std::min(speedLimit, other.speed - 0.3);
        return false;
    }
    // Pass on the side nearer the racing line that leaves room on the road; slow down behind the
    // car when neither does.
    const double room = point.room + PassingExtraRoom;
    const double sides[2] = {their - PassingClearance, their + PassingClearance};
    double best = std::numeric_limits<double>::max();
    double chosen = 0;
    for (double side : sides) {
        if (std::abs(side) <= room && std::abs(side - mine) < best) {
            best = std::abs(side - mine);
            chosen = side;
        }
    }
    if (best == std::numeric_limits<double>::max()) {
        chosen = std::abs(sides[0]) < std::abs(sides[1]) ? sides[0] : sides[1];
        speedLimit = std::min(speedLimit, other.speed);
    }
    const CourseLine::Point &beside = m_line.at(at + 2);
    target = beside.middle + beside.right * std::clamp(chosen, -room, room);
    if (m_line.clearWay(car.middle(), m_index, target, at + 2))
        return true;
    // Round a bend there is no getting past yet: follow.
    speedLimit = std::min(speedLimit, other.speed);
    return false;
}

bool ComputerDriver::coneTarget(const DriverView &view, QPointF &target) const
{
    const CarView &car = view.car;
    const double reach = traitsOf(m_skill).coneReach;
    const double farthest = 2 * (AimBase + AimPerSpeed * car.speed) + 40;
    // A cone far off the line needs room to turn to: the faster the car, the further ahead.
    const double turnDistance = std::max(40.0, 8 * car.speed);
    const QPointF heading = headingOf(car.direction);
    double nearest = std::numeric_limits<double>::max();
    for (int i = 0; i < view.coneCount; ++i) {
        const QPointF cone = view.cones[static_cast<std::size_t>(i)];
        const QPointF way = cone - car.middle();
        const double ahead = dot(way, heading);
        if (ahead <= 10 || ahead > farthest || ahead >= nearest)
            continue;
        const int at = m_line.nearestAround(cone, m_index, 0, static_cast<int>(farthest / m_line.spacing()) + 1);
        const CourseLine::Point &point = m_line.at(at);
        const double offLine = std::abs(m_line.offset(at, cone) - m_line.offset(at, point.racing));
        const double offMiddle = std::abs(m_line.offset(at, cone));
        if (offLine > reach || offMiddle > point.room + 4 || (offLine > 12 && ahead < turnDistance) ||
            std::abs(turnToward(car, cone)) > ConeTurn || !m_line.clearWay(car.middle(), m_index, cone, at))
            continue;
        nearest = ahead;
        target = cone;
    }
    return nearest < std::numeric_limits<double>::max();
}

void ComputerDriver::steerToward(Pedals &pedals, const CarView &car, QPointF target, double slack)
{
    const double turn = turnToward(car, target);
    pedals.left = turn < -slack;
    pedals.right = turn > slack;
}

Pedals ComputerDriver::race(const DriverView &view)
{
    const CarView &car = view.car;
    double speedLimit = m_speeds[static_cast<std::size_t>(m_index)];
    const int aim = aimIndex(car, AimBase + AimPerSpeed * car.speed);
    QPointF target = m_line.at(aim).racing;
    // A car pointing far off the way the road runs slows down to turn round.
    if (std::abs(turnToward(car, car.middle() + m_line.at(m_index).ahead)) > SharpTurn)
        speedLimit = std::min(speedLimit, SharpTurnSpeed);
    QPointF other;
    if (trafficTarget(view, aim, other, speedLimit) || coneTarget(view, other))
        target = other;
    Pedals pedals;
    // Under a crossing the car is carried through; it steers again when it comes out.
    if (!car.hidden)
        steerToward(pedals, car, target, SteerSlack);
    pedals.up = car.speed < speedLimit - 0.05;
    pedals.down = !pedals.up && car.speed > speedLimit + BrakeTolerance;
    return pedals;
}

Pedals ComputerDriver::recover(const DriverView &view)
{
    const CarView &car = view.car;
    // Aim further along the road with every attempt that fails.
    const QPointF target = m_line.at(aimIndex(car, FreeAim * m_line.spacing() * (1 + m_attempt % 3))).racing;
    Pedals pedals;
    switch (m_manoeuvre) {
    case Manoeuvre::Stopping:
        pedals.down = car.speed > 0;
        if (car.speed <= 0) {
            m_manoeuvre = Manoeuvre::Turning;
            m_turningSince = view.now;
        }
        break;
    case Manoeuvre::Turning:
        // Standing still the car turns on the spot, to within a step of the way ahead; a car it is
        // caught up with can keep turning it back, so it sets off after a while whatever its heading.
        steerToward(pedals, car, target, 1);
        if ((!pedals.left && !pedals.right) || view.now - m_turningSince > TurnOnTheSpotMs)
            m_manoeuvre = Manoeuvre::Starting;
        break;
    case Manoeuvre::Starting:
        steerToward(pedals, car, target, SteerSlack);
        pedals.up = car.speed < FreeSpeed;
        if (m_progress - m_manoeuvreProgress >= FreedPoints) {
            m_manoeuvre = Manoeuvre::Racing;
            m_attempt = 0;
            m_marks.clear();
        } else if (view.now - m_manoeuvreStart > FreeTimeMs) {
            m_manoeuvre = Manoeuvre::Stopping;
            m_manoeuvreStart = view.now;
            ++m_attempt;
        }
        break;
    case Manoeuvre::Racing:
        break;
    }
    return pedals;
}

} // namespace sk2::race
