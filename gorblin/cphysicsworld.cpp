/*
 * Simulates a small 2D rigid-body world of circles and oriented boxes: a fixed level layout plus
 * boxes spawned at run time. Each Step applies gravity and damping, finds contacts between
 * non-static pairs, resolves them with repeated impulses, integrates positions and reports each
 * body to its listener, which a factory supplies whenever a body is appended or reset. Oven state,
 * the reset and colour counters, the rules callback and the seed source are file-scope statics,
 * shared by every world in the process. Bodies live in a vector that removal reorders by swapping
 * in the last one, so listeners are sent their index again each step.
 */
#include "gorblin/cphysicsworld.h"

#include <cmath>
#include <ctime>

#include "vorn/platform/crt.h"
#include "vorn/utils/xml/cxmlfilesys.h"

namespace vorn {

namespace {

typedef CVector2<float> Vec;

// Process-wide state of the world.
bool ourOvenOpen = false;
// Bumped by each ResetBody and read for the reset body's x position.
int ourResetCounter = 0;
// Cycles the colour of added bodies through 0, 1, 2; shared by all worlds.
int ourLookCounter = 0;
// While null, no rules hear of kittens or the oven.
IPhysicsRules* ourRules = 0;

// Default seed is the wall-clock second, so two resets within the same second replay the same
// random numbers.
unsigned int TimeSeed() { return static_cast<unsigned int>(std::time(0)); }
// Called by each Reset; SetSeedSource replaces it.
CPhysicsWorld::SeedSource ourSeedSource = TimeSeed;

inline Vec Scale(const Vec& v, float s) { return Vec(v.x * s, v.y * s); }
inline Vec Negate(const Vec& v) { return Vec(-v.x, -v.y); }
inline float Cross(const Vec& a, const Vec& b) { return a.x * b.y - a.y * b.x; }
inline float DotOf(const Vec& a, const Vec& b) { return a.x * b.x + a.y * b.y; }

// Scales v to unit length in place and returns its old length; a zero vector is left as it is and
// 0 is returned, which callers test to spot degenerate segments.
inline float NormalizeVec(Vec& v) {
  float length = std::sqrt(v.x * v.x + v.y * v.y);
  if (length != 0.0f) {
    v.x /= length;
    v.y /= length;
  }
  return length;
}

// Corners by the signs of their local coordinates: 0 (-,-), 1 (+,-), 2 (-,+), 3 (+,+).
inline void BoxCorners(const Vec& centre, const Vec& h, const Vec& u, const Vec& v, Vec out[4]) {
  // Bit 0 of k picks the sign along u and bit 1 along v, so k = 3 is centre + h.x*u + h.y*v.
  for (int k = 0; k < 4; ++k) {
    float sx = (k & 1) ? h.x : -h.x;
    float sy = (k & 2) ? h.y : -h.y;
    out[k] = Vec(centre.x + sx * u.x + sy * v.x, centre.y + sx * u.y + sy * v.y);
  }
}

// First and second corner of each face: +u, -u, +v, -v.
const int FACE_CORNERS[4][2] = {{1, 3}, {0, 2}, {2, 3}, {0, 1}};

// Projects the circle centre's offset on the box axes and clamps it to the half extents; s sums
// the squared excess outside the box. With extents (2, 1) and offset (3, 0), clamped is (2, 0) and
// s is 1, so a radius of 1 or more touches. pointB is the clamped box point, normal points from it
// toward the circle centre, and pointA lies on the circle's rim.
bool CircleBoxAxes(const Vec& circleCentre, float radius, const Vec& boxCentre, const Vec& h,
                   const Vec& u, const Vec& v, Vec& pointA, Vec& pointB, Vec& normal) {
  Vec d = circleCentre - boxCentre;
  float p[2] = {DotOf(d, u), DotOf(d, v)};
  float extents[2] = {h.x, h.y};
  float clamped[2];
  float s = 0.0f;
  for (int k = 0; k < 2; ++k) {
    float excess = 0.0f;
    if (p[k] < -extents[k]) {
      excess = p[k] + extents[k];
      clamped[k] = -extents[k];
    } else if (p[k] > extents[k]) {
      excess = p[k] - extents[k];
      clamped[k] = extents[k];
    } else {
      clamped[k] = p[k];
    }
    s += excess * excess;
  }
  // Written as a negated test so that a NaN distance also means no contact.
  if (!(radius * radius >= s)) return false;
  // A centre inside the box clamps to itself: pointB equals the centre and the normal stays zero,
  // so SolveContacts sees no approach and skips the contact.
  pointB = boxCentre + Scale(u, clamped[0]) + Scale(v, clamped[1]);
  normal = circleCentre - pointB;
  NormalizeVec(normal);
  pointA = circleCentre - Scale(normal, radius);
  return true;
}

// Separating-axis test over both boxes' four axes, returning false as soon as an axis shows a gap.
// The axis of smallest overlap picks the reference box and face, ties keeping the earlier axis;
// incident corners behind that face become contact points, paired with their nearest points on the
// face. On every path that returns true the normal points from box B toward box A.
bool BoxBoxAxes(const Vec& centreA, const Vec& halfA, const Vec& uA, const Vec& vA,
                const Vec& centreB, const Vec& halfB, const Vec& uB, const Vec& vB,
                Vec pointsA[2], Vec pointsB[2], Vec& normal, int& count) {
  const Vec d = centreB - centreA;
  const Vec* axes[4] = {&uA, &vA, &uB, &vB};
  float best = -1.0f;
  int reference = 0;
  int face = 0;
  Vec n;
  for (int k = 0; k < 4; ++k) {
    const Vec& axis = *axes[k];
    const int box = k / 2;
    const int j = k % 2;
    // dist is the centres' separation along the axis; extentA and extentB are the boxes' projected
    // half widths on it.
    float dist = std::fabs(DotOf(d, axis));
    float extentA = std::fabs(DotOf(uA, axis)) * halfA.x + std::fabs(DotOf(vA, axis)) * halfA.y;
    float extentB = std::fabs(DotOf(uB, axis)) * halfB.x + std::fabs(DotOf(vB, axis)) * halfB.y;
    if (extentA + extentB < dist) return false;
    float overlap = extentA + extentB - dist;
    // best starts at -1 so the first axis is always taken.
    if (best < 0.0f || overlap < best) {
      reference = box;
      float side = DotOf(axis, d);
      // towards means the axis, taken from the reference box, points at the other box; n is then
      // the reference face's outward normal, and face indexes FACE_CORNERS as 2j for the +axis
      // face and 2j+1 for the -axis face.
      bool towards = (box == 0) ? (side > 0.0f) : (side < 0.0f);
      if (towards) {
        n = axis;
        face = 2 * j;
      } else {
        n = Negate(axis);
        face = 2 * j + 1;
      }
      best = overlap;
    }
  }

  Vec cornersA[4];
  Vec cornersB[4];
  BoxCorners(centreA, halfA, uA, vA, cornersA);
  BoxCorners(centreB, halfB, uB, vB, cornersB);
  const Vec* refCorners = (reference == 0) ? cornersA : cornersB;
  const Vec* incCorners = (reference == 0) ? cornersB : cornersA;
  const Vec& faceFirst = refCorners[FACE_CORNERS[face][0]];
  const Vec& faceSecond = refCorners[FACE_CORNERS[face][1]];

  // An incident corner not in front of the reference face has crossed into it; one or two such
  // corners give a contact, none or more than two give false.
  int behind[2];
  int behindCount = 0;
  for (int k = 0; k < 4; ++k) {
    if (!CPhysicsWorld::IsInFront(incCorners[k], faceFirst, n)) {
      if (behindCount == 2) return false;
      behind[behindCount++] = k;
    }
  }
  if (behindCount == 0) return false;

  // Points on the incident box, then their partners on the reference face.
  Vec* incPoints = (reference == 0) ? pointsB : pointsA;
  Vec* refPoints = (reference == 0) ? pointsA : pointsB;
  // One corner: a single point, paired with its nearest point on the reference face.
  if (behindCount == 1) {
    incPoints[0] = incCorners[behind[0]];
    refPoints[0] = CPhysicsWorld::ClosestPointOnSegment(faceFirst, faceSecond, incPoints[0]);
    count = 1;
  } else {
    incPoints[0] = incCorners[behind[0]];
    incPoints[1] = incCorners[behind[1]];
    // Two corners: the edge between them is clipped to the reference box before both ends are
    // projected onto the face.
    if (reference == 0)
      CPhysicsWorld::ClipSegmentToBox(incPoints[0], incPoints[1], centreA, uA, vA, halfA);
    else
      CPhysicsWorld::ClipSegmentToBox(incPoints[0], incPoints[1], centreB, uB, vB, halfB);
    refPoints[0] = CPhysicsWorld::ClosestPointOnSegment(faceFirst, faceSecond, incPoints[0]);
    refPoints[1] = CPhysicsWorld::ClosestPointOnSegment(faceFirst, faceSecond, incPoints[1]);
    count = 2;
  }
  // n points away from the reference box, so it is flipped when A is the reference, keeping the
  // normal from B toward A.
  normal = (reference == 0) ? Negate(n) : n;
  return true;
}

}  // namespace

// --- geometry ----------------------------------------------------------------

Vec CPhysicsWorld::AxisU(float orientation) {
  // Unit x axis of a box turned by orientation radians; AxisV is a further quarter turn, so
  // orientation 0 gives u (1, 0) and v (0, 1).
  return Vec(std::cos(orientation), std::sin(orientation));
}

Vec CPhysicsWorld::AxisV(float orientation) {
  return Vec(-std::sin(orientation), std::cos(orientation));
}

float CPhysicsWorld::Normalize(Vec& v) { return NormalizeVec(v); }

float CPhysicsWorld::Dot(const Vec& a, const Vec& b) { return DotOf(a, b); }

// Projects p onto segment a-b and clamps to its ends; when a equals b the direction stays zero, t
// is 0 and a is returned.
Vec CPhysicsWorld::ClosestPointOnSegment(const Vec& a, const Vec& b, const Vec& p) {
  Vec dir = b - a;
  float length = NormalizeVec(dir);
  float t = DotOf(dir, p - a);
  if (t < 0.0f) return a;
  if (t > length) return b;
  return a + Scale(dir, t);
}

// Compares the projections of p and facePoint on normal; a point on the plane counts as in front.
bool CPhysicsWorld::IsInFront(const Vec& p, const Vec& facePoint, const Vec& normal) {
  return DotOf(p, normal) - DotOf(facePoint, normal) >= 0.0f;
}

// t is measured in length units along the unit direction, so a crossing outside 0..length, a
// zero-length segment or a segment parallel to the plane gives false.
bool CPhysicsWorld::IntersectSegmentPlane(const Vec& a, const Vec& b, const Vec& planePoint,
                                          const Vec& normal, Vec& result) {
  Vec dir = b - a;
  float length = NormalizeVec(dir);
  if (length == 0.0f) return false;
  float den = DotOf(normal, dir);
  if (den == 0.0f) return false;
  float t = (DotOf(normal, planePoint) - DotOf(normal, a)) / den;
  if (t < 0.0f || t > length) return false;
  result = a + Scale(dir, t);
  return true;
}

// Keeps the part of the segment behind the plane by moving the end in front to the crossing; a
// segment that does not cross is left whole.
void CPhysicsWorld::ClipSegmentToPlane(Vec& a, Vec& b, const Vec& planePoint, const Vec& normal) {
  Vec crossing;
  if (!IntersectSegmentPlane(a, b, planePoint, normal, crossing)) return;
  if (IsInFront(a, planePoint, normal))
    a = crossing;
  else
    b = crossing;
}

// corner1 is the (+u, +v) corner, lying on the +u and +v faces, and corner2 the opposite corner on
// the -u and -v faces, so the four clips cover every side.
void CPhysicsWorld::ClipSegmentToBox(Vec& p0, Vec& p1, const Vec& centre, const Vec& u,
                                     const Vec& v, const Vec& h) {
  Vec corner1 = centre + Scale(u, h.x) + Scale(v, h.y);
  ClipSegmentToPlane(p0, p1, corner1, u);
  ClipSegmentToPlane(p0, p1, corner1, v);
  Vec corner2 = centre - Scale(u, h.x) - Scale(v, h.y);
  ClipSegmentToPlane(p0, p1, corner2, Negate(u));
  ClipSegmentToPlane(p0, p1, corner2, Negate(v));
}

// --- contact tests -----------------------------------------------------------

bool CPhysicsWorld::CircleCircle(const Vec& centreA, float radiusA, const Vec& centreB,
                                 float radiusB, Vec& pointA, Vec& pointB, Vec& normal) {
  // n runs from B to A and d is the centres' distance. A contact needs d no more than the sum of
  // the radii and no less than either radius: radii 2 and 3 give one at d = 4 but none at 6 or
  // 2.5. pointA and pointB are the facing rim points.
  Vec n = centreA - centreB;
  float d = NormalizeVec(n);
  if (!(radiusA + radiusB >= d && d >= radiusA && d >= radiusB)) return false;
  pointA = centreA - Scale(n, radiusA);
  pointB = centreB + Scale(n, radiusB);
  normal = n;
  return true;
}

bool CPhysicsWorld::CircleBox(const Vec& circleCentre, float radius, const Vec& boxCentre,
                              const Vec& halfExtents, float orientation, Vec& pointA,
                              Vec& pointB, Vec& normal) {
  // Builds the box axes from orientation and hands over to the shared test.
  return CircleBoxAxes(circleCentre, radius, boxCentre, halfExtents, AxisU(orientation),
                       AxisV(orientation), pointA, pointB, normal);
}

bool CPhysicsWorld::BoxBox(const Vec& centreA, const Vec& halfA, float orientationA,
                           const Vec& centreB, const Vec& halfB, float orientationB,
                           Vec pointsA[2], Vec pointsB[2], Vec& normal, int& count) {
  return BoxBoxAxes(centreA, halfA, AxisU(orientationA), AxisV(orientationA), centreB, halfB,
                    AxisU(orientationB), AxisV(orientationB), pointsA, pointsB, normal, count);
}

// --- the world ---------------------------------------------------------------

CPhysicsWorld::CPhysicsWorld()
    : myFactory(0), myBodies(LEVEL_BODIES), myContacts(new RigidBodyContact[MAX_CONTACTS]),
      myContactCount(0) {}

// Deletes every listener through RemoveAllBodies before freeing the contact array allocated in the
// constructor.
CPhysicsWorld::~CPhysicsWorld() {
  RemoveAllBodies();
  delete[] myContacts;
}

// These act on file-scope statics, so rules, oven state, reset counter and seed source are the
// same for every world.
void CPhysicsWorld::SetRules(IPhysicsRules* rules) { ourRules = rules; }
IPhysicsRules* CPhysicsWorld::GetRules() { return ourRules; }
bool CPhysicsWorld::IsOvenOpen() { return ourOvenOpen; }
int CPhysicsWorld::GetResetCounter() { return ourResetCounter; }
// A null source restores the time-based seed.
void CPhysicsWorld::SetSeedSource(SeedSource source) { ourSeedSource = source ? source : TimeSeed; }

// Maps platform::Rand onto min..max: with Rand at half of RAND_MAXIMUM, RandomFloat(1, 3) gives 2.
float CPhysicsWorld::RandomFloat(float min, float max) {
  return min + static_cast<float>(platform::Rand()) * (max - min) /
                   static_cast<float>(platform::RAND_MAXIMUM);
}

// Every pair of materials scales impulses by 0.9.
float CPhysicsWorld::MaterialFactor(int, int) { return 0.9f; }

// Without a factory bodies get no listener; ApplyImpulse and UpdateListeners skip a null listener.
CPhysicsObject* CPhysicsWorld::CreateListener() {
  return myFactory ? myFactory->Create() : 0;
}

void CPhysicsWorld::AppendBody(const RigidBody& body) {
  // The listener is made before the array may grow, so that a factory that
  // looks at the world sees it unchanged.
  CPhysicsObject* listener = CreateListener();
  myBodies.push_back(body);
  myBodies.back().listener = listener;
}

// Each listener field is cleared before its delete, so no body holds a deleted pointer while the
// listener's destructor runs.
void CPhysicsWorld::RemoveAllBodies() {
  for (size_t i = 0; i < myBodies.size(); ++i) {
    CPhysicsObject* listener = myBodies[i].listener;
    myBodies[i].listener = 0;
    delete listener;
  }
  myBodies.clear();
}

// Out-of-range indices are ignored. The last body moves into the gap, so removal is constant time
// but changes that body's index; UpdateListeners sends each listener its index again every step.
void CPhysicsWorld::RemoveBody(int index) {
  if (index < 0 || index >= GetBodyCount()) return;
  CPhysicsObject* listener = myBodies[index].listener;
  myBodies[index].listener = 0;
  delete listener;
  if (index != GetBodyCount() - 1) {
    myBodies[index] = myBodies.back();
  }
  myBodies.pop_back();
}

// Turns the body into a resting circle of radius 2.2 with random mass 3.1 to 3.2 and a new
// listener in place of the old. Its moment of inertia is m r^2 / 2, about 7.6 for m = 3.15.
void CPhysicsWorld::ResetBody(int index) {
  RigidBody& body = myBodies[index];
  ++ourResetCounter;
  body.shape = RigidBody::SHAPE_CIRCLE;
  body.radius = Vec(2.2f, 2.2f);
  float m = RandomFloat(3.1f, 3.2f);
  body.inverseMass = 1.0f / m;
  body.inverseMomentOfInertia = 1.0f / (m * 0.5f * 2.2f * 2.2f);
  // x is twice the counter after its increment, so the first reset in a process puts the body at x
  // = 2.
  body.position = Vec(2.0f * static_cast<float>(ourResetCounter), -7.8f);
  body.orientation = 0.0f;
  ourResetCounter = static_cast<int>(ourResetCounter - 4.4);
  body.velocity = Vec(0.0f, 0.0f);
  body.angularVelocity = 0.0f;
  body.staticObject = RigidBody::KIND_DYNAMIC;
  body.color = 0;
  body.material = 0;
  // The old listener is deleted before the factory makes the new one.
  CPhysicsObject* old = body.listener;
  body.listener = 0;
  delete old;
  CPhysicsObject* listener = CreateListener();
  myBodies[index].listener = listener;
}

// Random mass of 1 to 3 with the matching moment: m r^2 / 2 for a circle, m (w^2 + h^2) / 12 for a
// box of full width w and height h. A circle of radius 5 and mass 2 gets inverse moment 1/25.
void CPhysicsWorld::SetRandomMass(int index) {
  RigidBody& body = myBodies[index];
  float m = RandomFloat(1.0f, 3.0f);
  body.inverseMass = 1.0f / m;
  if (body.shape == RigidBody::SHAPE_CIRCLE) {
    body.inverseMomentOfInertia = 1.0f / (body.radius.x * body.radius.x * m * 0.5f);
  } else {
    float w = 2.0f * body.radius.x;
    float h = 2.0f * body.radius.y;
    body.inverseMomentOfInertia = 1.0f / ((w * w + h * h) * m / 12.0f);
  }
}

void CPhysicsWorld::Reset() {
  // Seeding first means a fixed seed source replays the same masses and orientations; the number
  // of bodies also changes how many random numbers are drawn.
  platform::SRand(ourSeedSource());
  // The level needs its eight bodies even after an archive with fewer.
  while (GetBodyCount() < LEVEL_BODIES) myBodies.push_back(RigidBody());
  // Every body, added boxes included, is first reset to a circle with a new listener; the layout
  // then overwrites the first LEVEL_BODIES.
  for (int i = 0; i < GetBodyCount(); ++i) ResetBody(i);

  struct Layout {
    int shape;
    float x, y, orientation, hx, hy;
    int kind;
  };
  static const Layout level[LEVEL_BODIES] = {
      {RigidBody::SHAPE_BOX, -60.0f, 25.0f, 0.03f, 8.0f, 30.0f, RigidBody::KIND_STATIC},
      {RigidBody::SHAPE_BOX, 60.0f, 30.0f, 0.02f, 7.0f, 90.0f, RigidBody::KIND_STATIC},
      {RigidBody::SHAPE_BOX, -65.0f, -25.0f, -0.1f, 7.0f, 25.0f, RigidBody::KIND_STATIC},
      {RigidBody::SHAPE_BOX, 67.0f, -20.0f, 0.0f, 7.0f, 25.0f, RigidBody::KIND_STATIC},
      {RigidBody::SHAPE_BOX, -67.0f, -200.0f, 0.0f, 5.0f, 150.0f, RigidBody::KIND_STATIC},
      {RigidBody::SHAPE_BOX, 67.0f, -200.0f, 0.0f, 5.0f, 150.0f, RigidBody::KIND_STATIC},
      {RigidBody::SHAPE_BOX, 0.0f, -190.0f, 0.0f, 80.0f, 5.0f, RigidBody::KIND_STATIC},
      {RigidBody::SHAPE_CIRCLE, 0.0f, 0.0f, 0.0f, 5.0f, 5.0f, RigidBody::KIND_PLAYER},
  };
  // Level bodies get zero inverse mass and inertia, so impulses cannot move them; only the player
  // gets a mass back below.
  for (int i = 0; i < LEVEL_BODIES; ++i) {
    RigidBody& body = myBodies[i];
    body.shape = level[i].shape;
    body.position = Vec(level[i].x, level[i].y);
    body.orientation = level[i].orientation;
    body.radius = Vec(level[i].hx, level[i].hy);
    body.staticObject = level[i].kind;
    body.inverseMass = 0.0f;
    body.inverseMomentOfInertia = 0.0f;
    body.velocity = Vec(0.0f, 0.0f);
    body.angularVelocity = 0.0f;
  }
  SetRandomMass(PLAYER_BODY);
}

// Drops a box at a random x between -50 and 50, at y = -50, at rest.
void CPhysicsWorld::SpawnKitten() { AddBody(RandomFloat(-50.0f, 50.0f), -50.0f, 0.0f, 0.0f); }

// Box of half size 2.5, side 5, with random mass m: its moment m (5^2 + 5^2) / 12 is the m / 12 *
// 50 below. Orientation is random over about one full turn, colours cycle 0, 1, 2 through the
// shared counter, and AppendBody attaches a listener.
void CPhysicsWorld::AddBody(float x, float y, float vx, float vy) {
  RigidBody body;
  body.shape = RigidBody::SHAPE_BOX;
  body.radius = Vec(2.5f, 2.5f);
  body.position = Vec(x, y);
  float m = RandomFloat(1.0f, 3.0f);
  body.inverseMass = 1.0f / m;
  body.inverseMomentOfInertia = 1.0f / (m / 12.0f * 50.0f);
  body.orientation = RandomFloat(0.0f, 6.282f);
  body.velocity = Vec(vx, vy);
  body.angularVelocity = 0.0f;
  body.staticObject = RigidBody::KIND_DYNAMIC;
  body.color = ourLookCounter % 3;
  ++ourLookCounter;
  body.material = 0;
  AppendBody(body);
}

// Clamps the pointer to 113..684 by 20..580, then maps it to world units by moving (400, 300) to
// the origin and dividing by 6: the corner (113, 20) becomes about (-47.8, -46.7).
void CPhysicsWorld::SetMouse(int x, int y) {
  if (x < 113) x = 113;
  if (x > 684) x = 684;
  if (y < 20) y = 20;
  if (y > 580) y = 580;
  Vec target(static_cast<float>(x - 400) / 6.0f, static_cast<float>(y - 300) / 6.0f);
  SteerPlayer(target, 0.05f);
}

// Sets the velocity that would reach target in t seconds. If either component passes 75, the whole
// vector is scaled to length 75: with t = 0.05, an offset of (10, 0) asks for (200, 0) and gets
// (75, 0). A world with no player body is left alone.
void CPhysicsWorld::SteerPlayer(const Vec& target, float t) {
  if (GetBodyCount() <= PLAYER_BODY) return;
  RigidBody& player = myBodies[PLAYER_BODY];
  Vec v((target.x - player.position.x) / t, (target.y - player.position.y) / t);
  if (v.x > 75.0f || v.x < -75.0f || v.y > 75.0f || v.y < -75.0f) {
    NormalizeVec(v);
    v = Scale(v, 75.0f);
  }
  player.velocity = v;
}

// --- the step ----------------------------------------------------------------

void CPhysicsWorld::Step(float dt) {
  // Longer frames are simulated as 0.05, so the world then runs slower than real time.
  if (dt > 0.05f) dt = 0.05f;
  // Contacts come from positions before integration, and the solved velocities are the ones
  // integrated.
  ApplyForces(dt);
  GenerateContacts();
  SolveContacts();
  Integrate(dt);
  UpdateListeners();
}

// Gravity acts along +y: 9.83 per second for dynamic bodies, 1 for floaty ones, none for the
// player. Those three kinds lose 0.1% of their velocity each step whatever dt is; other kinds are
// untouched.
void CPhysicsWorld::ApplyForces(float dt) {
  for (size_t i = 0; i < myBodies.size(); ++i) {
    RigidBody& body = myBodies[i];
    int kind = body.staticObject;
    if (kind != RigidBody::KIND_DYNAMIC && kind != RigidBody::KIND_FLOATY &&
        kind != RigidBody::KIND_PLAYER)
      continue;
    if (kind == RigidBody::KIND_DYNAMIC)
      body.velocity.y += 9.83f * dt;
    else if (kind == RigidBody::KIND_FLOATY)
      body.velocity.y += 1.0f * dt;
    body.velocity.x *= 0.999f;
    body.velocity.y *= 0.999f;
  }
}

void CPhysicsWorld::StoreContact(int a, int b, const Vec& pointA, const Vec& pointB,
                                 const Vec& normal) {
  // No bound check here: every caller stops once myContactCount reaches MAX_CONTACTS. The midpoint
  // between the two surface points is where SolveContacts applies the impulse.
  RigidBodyContact& c = myContacts[myContactCount++];
  c.bodyA = a;
  c.bodyB = b;
  c.pointA = pointA;
  c.pointB = pointB;
  c.normal = normal;
  c.midpoint = Scale(pointA + pointB, 0.5f);
}

void CPhysicsWorld::GenerateContacts() {
  myContactCount = 0;
  const int count = GetBodyCount();
  // Each body's axes once per step; the tests get exactly the values they
  // would compute themselves.
  myAxesU.resize(count);
  myAxesV.resize(count);
  for (int i = 0; i < count; ++i) {
    if (myBodies[i].shape != RigidBody::SHAPE_CIRCLE) {
      myAxesU[i] = AxisU(myBodies[i].orientation);
      myAxesV[i] = AxisV(myBodies[i].orientation);
    }
  }

  Vec pointA, pointB, normal;
  Vec pointsA[2], pointsB[2];
  // Each unordered pair is tested once, with j after i; generation stops when the array is full,
  // so later pairs get no contacts that step.
  for (int i = 0; i < count && myContactCount < MAX_CONTACTS; ++i) {
    const RigidBody& bi = myBodies[i];
    const bool circleI = bi.shape == RigidBody::SHAPE_CIRCLE;
    const bool staticI = bi.staticObject == RigidBody::KIND_STATIC;
    for (int j = i + 1; j < count && myContactCount < MAX_CONTACTS; ++j) {
      const RigidBody& bj = myBodies[j];
      // Two static bodies never collide.
      if (staticI && bj.staticObject == RigidBody::KIND_STATIC) continue;
      const bool circleJ = bj.shape == RigidBody::SHAPE_CIRCLE;
      if (circleI && circleJ) {
        if (CircleCircle(bi.position, bi.radius.x, bj.position, bj.radius.x, pointA, pointB,
                         normal))
          StoreContact(i, j, pointA, pointB, normal);
      } else if (circleI) {
        // The circle is always stored as body A, so the normal, pointing from the box toward the
        // circle, keeps the B-to-A direction of the other tests.
        if (CircleBoxAxes(bi.position, bi.radius.x, bj.position, bj.radius, myAxesU[j],
                          myAxesV[j], pointA, pointB, normal))
          StoreContact(i, j, pointA, pointB, normal);
      } else if (circleJ) {
        // Here j is the circle, so the pair is stored as (j, i).
        if (CircleBoxAxes(bj.position, bj.radius.x, bi.position, bi.radius, myAxesU[i],
                          myAxesV[i], pointA, pointB, normal))
          StoreContact(j, i, pointA, pointB, normal);
      } else {
        int points = 0;
        if (BoxBoxAxes(bi.position, bi.radius, myAxesU[i], myAxesV[i], bj.position, bj.radius,
                       myAxesU[j], myAxesV[j], pointsA, pointsB, normal, points)) {
          // Each box-box point pair becomes its own contact sharing one normal.
          for (int k = 0; k < points && myContactCount < MAX_CONTACTS; ++k)
            StoreContact(i, j, pointsA[k], pointsB[k], normal);
        }
      }
    }
  }
}

// Sweeps the contacts until a full sweep applies no impulse or MAX_CONTACT_VISITS visits have been
// made in all; an impulse can make an earlier contact approach again, hence the repeats. With
// restitution 1 the closing speed along the normal is reversed before material scaling.
void CPhysicsWorld::SolveContacts() {
  const float restitution = 1.0f;
  int visits = 0;
  bool applied = true;
  while (applied) {
    applied = false;
    for (int c = 0; c < myContactCount && visits < MAX_CONTACT_VISITS; ++c) {
      ++visits;
      const RigidBodyContact& contact = myContacts[c];
      const RigidBody& a = myBodies[contact.bodyA];
      const RigidBody& b = myBodies[contact.bodyB];
      const Vec rA = contact.midpoint - a.position;
      const Vec rB = contact.midpoint - b.position;
      // Each body's velocity at the midpoint: linear velocity plus angular velocity crossed with
      // the arm.
      const Vec velocityA(a.velocity.x - a.angularVelocity * rA.y,
                          a.velocity.y + a.angularVelocity * rA.x);
      const Vec velocityB(b.velocity.x - b.angularVelocity * rB.y,
                          b.velocity.y + b.angularVelocity * rB.x);
      // The normal points from B toward A, so a negative value means the bodies are closing;
      // separating or resting contacts are skipped.
      const float approach = DotOf(velocityA - velocityB, contact.normal);
      if (!(approach < 0.0f)) continue;
      const float crossA = Cross(rA, contact.normal);
      const float crossB = Cross(rB, contact.normal);
      const float denominator = a.inverseMass + b.inverseMass +
                                crossA * crossA * a.inverseMomentOfInertia +
                                crossB * crossB * b.inverseMomentOfInertia;
      // Two bodies that impulses cannot move (or a broken body) get nothing,
      // rather than a division by zero.
      if (!(denominator > 0.0f)) continue;
      // Closing speed times (1 + restitution) over the effective inverse mass: two bodies of
      // inverse mass 1, no spin, closing at 4 give j = 2 * 4 / 2 = 4.
      const float j = -(1.0f + restitution) * approach / denominator;
      Vec impulse = Scale(contact.normal, j);
      const Vec midpoint = contact.midpoint;
      const int bodyA = contact.bodyA;
      const int bodyB = contact.bodyB;
      ApplyImpulse(bodyA, impulse, midpoint, bodyB);
      // ApplyImpulse scales the impulse in place, so B gets the negation of the already scaled
      // value: with factor 0.9, A receives 0.9 j and B 0.81 j.
      impulse = Negate(impulse);
      ApplyImpulse(bodyB, impulse, midpoint, bodyA);
      applied = true;
    }
  }
}

// Writes the material-scaled impulse back to the caller. The listener hears the squared impulse
// and the other body's listener, which may be null. A sleeping body is woken to dynamic before its
// linear and angular velocity change.
void CPhysicsWorld::ApplyImpulse(int index, Vec& impulse, const Vec& point, int other) {
  const float factor = MaterialFactor(myBodies[index].material, myBodies[other].material);
  impulse = Scale(impulse, factor);
  CPhysicsObject* listener = myBodies[index].listener;
  if (listener) listener->OnCollision(impulse.x * impulse.x + impulse.y * impulse.y,
                                      myBodies[other].listener);
  // The listener may have added bodies: look the body up again.
  RigidBody& body = myBodies[index];
  if (body.staticObject == RigidBody::KIND_ASLEEP) body.staticObject = RigidBody::KIND_DYNAMIC;
  body.velocity += Scale(impulse, body.inverseMass);
  body.angularVelocity += body.inverseMomentOfInertia * Cross(point - body.position, impulse);
}

// Static bodies never move; every other kind, sleeping ones included, advances by velocity and
// angular velocity times dt.
void CPhysicsWorld::Integrate(float dt) {
  for (size_t i = 0; i < myBodies.size(); ++i) {
    RigidBody& body = myBodies[i];
    if (body.staticObject == RigidBody::KIND_STATIC) continue;
    body.position += Scale(body.velocity, dt);
    body.orientation += dt * body.angularVelocity;
  }
}

// Walks the bodies by hand because RemoveBody moves the last body into slot i: after a removal i
// is not advanced, so the moved body is visited too.
void CPhysicsWorld::UpdateListeners() {
  int i = 0;
  while (i < GetBodyCount()) {
    CPhysicsObject* listener = myBodies[i].listener;
    if (listener) {
      // Indices change with removals, so each listener is told its current one before its update.
      listener->SetBodyIndex(i);
      {
        const RigidBody& body = myBodies[i];
        listener->OnBodyUpdate(body.position.x, body.position.y, body.orientation,
                               body.radius.x, body.radius.y, body.shape, body.color);
      }
      const float w = myBodies[i].angularVelocity;
      listener->OnSpin(w);
      // Spin beyond 5 either way costs w^2 / 5 hit points each step, so w = 10 costs 20; hit
      // points at or below zero open the oven if it is closed.
      if (w < -5.0f || w > 5.0f) {
        listener->myHitPoints -= w * w / 5.0f;
        listener->OnDamage();
        if (!(listener->myHitPoints > 0.0f) && !ourOvenOpen) OpenOven();
      }
    }
    const RigidBody& body = myBodies[i];
    // Only non-static bodies past the level can leave: beyond x = ±64 they are grilled, past y =
    // 50 burned, and the rules hear of it before RemoveBody deletes the body and its listener.
    if (i >= LEVEL_BODIES && body.staticObject != RigidBody::KIND_STATIC) {
      if (body.position.x < -64.0f || body.position.x > 64.0f) {
        OnKittenGrilled(i);
        RemoveBody(i);
        continue;
      }
      if (body.position.y > 50.0f) {
        OnKittenBurned(i);
        RemoveBody(i);
        continue;
      }
    }
    ++i;
  }
}

// Either fate closes the oven again after telling the rules.
void CPhysicsWorld::OnKittenGrilled(int index) {
  if (ourRules) ourRules->OnKittenGrilled(index);
  CloseOven();
}

void CPhysicsWorld::OnKittenBurned(int index) {
  if (ourRules) ourRules->OnKittenBurned(index);
  CloseOven();
}

// Does nothing when already open; otherwise raises the oven body to y = -45 and tells the rules,
// while CloseOven puts it back at -25.
void CPhysicsWorld::OpenOven() {
  if (ourOvenOpen) return;
  ourOvenOpen = true;
  if (GetBodyCount() > OVEN_BODY) myBodies[OVEN_BODY].position.y = -45.0f;
  if (ourRules) ourRules->OpenOven();
}

void CPhysicsWorld::CloseOven() {
  if (!ourOvenOpen) return;
  ourOvenOpen = false;
  if (GetBodyCount() > OVEN_BODY) myBodies[OVEN_BODY].position.y = -25.0f;
  if (ourRules) ourRules->CloseOven();
}

// --- the archive ---------------------------------------------------------------

void CPhysicsWorld::Serialize(CXmlFileSys* filesys) {
  // Writing stamps each body's initId with its current index before it is written as a RigidBody
  // element.
  if (filesys->IsWriting()) {
    for (int i = 0; i < GetBodyCount(); ++i) {
      myBodies[i].initId = i;
      filesys->Write(myBodies[i], "RigidBody");
    }
  } else if (filesys->IsReading()) {
    // Reading replaces the whole world: all bodies and listeners go first, a missing node leaves
    // the world empty, and each RigidBody child is appended with a fresh listener from the
    // factory; other children are skipped.
    RemoveAllBodies();
    CXmlNode* node = filesys->GetNode();
    if (node == 0) return;
    for (int i = 0; i < node->GetChildCount(); ++i) {
      CXmlNode* child = node->GetChild(i);
      if (child->GetName() != "RigidBody") continue;
      RigidBody body;
      XmlDeserialize(child, body);
      AppendBody(body);
    }
  }
}

}  // namespace vorn
