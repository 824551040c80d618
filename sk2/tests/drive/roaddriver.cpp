// SPDX-License-Identifier: GPL-3.0-or-later
#include "roaddriver.h"

#include <cmath>

namespace drivetest {

namespace {
// A waypoint counts as reached this close to the car's middle: early enough to turn in time.
constexpr int ReachRadius = 60;
} // namespace

RoadDriver::RoadDriver(const sk2::dgc::TDGCSprite &car, std::vector<QPoint> waypoints, double cruise)
    : m_car(car)
    , m_waypoints(std::move(waypoints))
    , m_cruise(cruise)
{
    // Init sets Available, so the race can poll the driver from its first frame.
    Init(0);
}

std::vector<QPoint> RoadDriver::DefaultOvalCorners()
{
    // Corner tiles as (column, row) in 160 x 150 tiles; the first, (4, 3), lies at 1 + 640 + 80 =
    // 721 across and 1 + 450 + 75 = 526 down.
    return TileMiddles({{4, 3}, {4, 0}, {0, 0}, {0, 3}}, QSize(160, 150));
}

std::vector<QPoint> RoadDriver::TileMiddles(const std::vector<QPoint> &tiles, QSize tileSize)
{
    std::vector<QPoint> middles;
    for (const QPoint &tile : tiles)
        middles.emplace_back(1 + tileSize.width() * tile.x() + tileSize.width() / 2,
                             1 + tileSize.height() * tile.y() + tileSize.height() / 2);
    return middles;
}

int RoadDriver::TurnNeeded()
{
    // Each call may move on to the next waypoint, so polling Up, Down, Right or Left can advance
    // the course.
    const QPoint centre(m_car.X() + m_car.Width() / 2, m_car.Y() + m_car.Height() / 2);
    QPoint target = m_waypoints[m_next];
    if ((target - centre).manhattanLength() < ReachRadius) {
        // Wraps to the first waypoint after the last, so the car keeps lapping.
        m_next = (m_next + 1) % m_waypoints.size();
        ++m_passed;
        target = m_waypoints[m_next];
    }
    const QPoint way = target - centre;
    // Directions count clockwise from straight up in steps of 11.25 degrees.
    const double angle = std::atan2(double(way.x()), double(-way.y())) * 180.0 / M_PI;
    // Adding 32 folds negative angles into range: west, -8, becomes 24.
    const int wanted = (int(std::lround(angle / 11.25)) + 32) % 32;
    const int turn = (wanted - m_car.Direction() + 32) % 32;
    // For example, wanted 2 with direction 30 gives 4, a right turn; wanted 30 with direction 2
    // gives 28, folded to -4.
    return turn > 16 ? turn - 32 : turn;
}

double RoadDriver::TargetSpeed()
{
    // More than two steps off, over 22.5 degrees, halves the speed.
    return std::abs(TurnNeeded()) > 2 ? m_cruise / 2 : m_cruise;
}

bool RoadDriver::Up()
{
    return m_car.Speed() < TargetSpeed();
}

bool RoadDriver::Down()
{
    // Between the target and half a unit above it, neither Up nor Down holds, so the car does not
    // brake at each small overshoot.
    return m_car.Speed() > TargetSpeed() + 0.5;
}

bool RoadDriver::Right()
{
    return TurnNeeded() > 0;
}

bool RoadDriver::Left()
{
    return TurnNeeded() < 0;
}

} // namespace drivetest
