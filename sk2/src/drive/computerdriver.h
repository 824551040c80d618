// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A computer driver: a player's input device that presses Up, Down, Left and Right itself.
//
// It is made for one race with the course (the track's tiles and where the race draws them) and a
// way to look at the race; each time the race polls it, it looks once and decides what to press
// for that poll. It follows the racing line of its CourseLine, as fast as the line's bends and its
// skill allow, goes for a cone near its line, passes a slower car, and when it stops making
// progress (a wall, a stuck car) it stops, turns toward the road ahead and starts again.

#include "drive/courseline.h"
#include "input/inputdevice.h"

#include <QPointF>
#include <QSizeF>

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

namespace sk2::race {

// A car as a computer driver sees it.
struct CarView
{
    QPointF topLeft; // the sprite's position
    QSizeF size;     // of the picture it shows now
    int direction = 0;
    double speed = 0;
    double maxSpeed = 10;
    bool hidden = false; // under a crossing

    QPointF middle() const { return topLeft + QPointF(size.width() / 2, size.height() / 2); }
};

// What a computer driver sees of the race when it is polled.
struct DriverView
{
    static constexpr int MaxCones = 16;

    std::uint32_t now = 0; // the race's game time, in milliseconds
    CarView car;
    bool hasOther = false;
    CarView other;
    // The middles of the cones lying on the road to be picked up.
    std::array<QPointF, MaxCones> cones{};
    int coneCount = 0;
};

// What a computer driver presses on one poll.
struct Pedals
{
    bool up = false;
    bool down = false;
    bool left = false;
    bool right = false;
};

class ComputerDriver : public TInputDevice
{
public:
    using Look = std::function<DriverView()>;

    // skill: SkillEasy, SkillMedium or SkillHard (anything else drives as the nearest of them).
    ComputerDriver(std::int32_t skill, const CellCodes &course, const TrackGeometry &geometry, Look look);

    // Available when the course has a road to follow.
    void Init(std::int32_t sensitivity) override;
    bool Up() override;
    bool Down() override;
    bool Right() override;
    bool Left() override;
    bool Fire1() override { return false; }
    bool Fire2() override { return false; }

    // What the driver presses on seeing the race like this: each call is one poll.
    Pedals drive(const DriverView &view);

    std::int32_t skill() const { return m_skill; }
    const CourseLine &line() const { return m_line; }

private:
    enum class Manoeuvre { Racing, Stopping, Turning, Starting };

    // The decision for the race's present moment, made on the first query of a poll.
    const Pedals &decision();
    void locate(const CarView &car);
    bool stalled(std::uint32_t now);
    void planSpeeds(double topSpeed);
    // The point of the racing line to make for: as far ahead as the distance, and reachable straight on.
    int aimIndex(const CarView &car, double distance) const;
    // Where to go instead of the racing line's aim, and how fast, when the other car is in the way.
    bool trafficTarget(const DriverView &view, int aim, QPointF &target, double &speedLimit) const;
    bool keepSide(const DriverView &view, int aim, QPointF &target, double &speedLimit) const;
    bool bendAhead() const;
    bool passAhead(const DriverView &view, int at, QPointF &target, double &speedLimit) const;
    bool coneTarget(const DriverView &view, QPointF &target) const;
    Pedals race(const DriverView &view);
    Pedals recover(const DriverView &view);
    static void steerToward(Pedals &pedals, const CarView &car, QPointF target, double slack);

    std::int32_t m_skill;
    CourseLine m_line;
    Look m_look;

    // The speed to drive at each point of the line, for the top speed it was planned for.
    std::vector<double> m_speeds;
    double m_plannedTop = -1;

    // Where the car is on the line, and how far it has come round (in points).
    bool m_located = false;
    int m_index = 0;
    long m_progress = 0;
    // Progress at recent polls, to notice a car that has stopped getting anywhere.
    struct Mark
    {
        std::uint32_t time;
        long progress;
    };
    std::deque<Mark> m_marks;

    Manoeuvre m_manoeuvre = Manoeuvre::Racing;
    std::uint32_t m_manoeuvreStart = 0;
    std::uint32_t m_turningSince = 0;
    long m_manoeuvreProgress = 0;
    int m_attempt = 0;

    bool m_decided = false;
    std::uint32_t m_decidedAt = 0;
    Pedals m_pedals;
};

} // namespace sk2::race
