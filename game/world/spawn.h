#pragma once
// The spawn functions: everything that enters the field during a stage, other than the player and
// its shots, is taken from a pool of g_objectWorld here. Each returns null, doing nothing else,
// when its pool has no free object.
class CL_BIT;
class CL_BULLET;
class CL_ENEMY;
class CL_ITEM;
class CL_LASER;
class CL_OBJECT_DATA;

// Position and base at (x, y), polar motion from the arguments, the bullet type's look and spin;
// no collision for its first 3 frames. A sound above 0 is requested.
CL_BULLET* SpawnBullet(int type, int sound, double x, double y, double speed, double direction,
                       double accel, double accelDirection);
// A straight laser: 60 warning frames, kill frame lifetime - 90 (lifetime -1: never).
CL_LASER* SpawnLaser(int lifetime, int sound, double x, double y, double width, double angle,
                     int kind);
// A bent laser of count sections (at most 120), all set to the head's cross-section.
CL_LASER* SpawnSegmentLaser(int count, int kind, double x, double y, double width, double speed,
                            double direction);
// Hit points 10, no collision; the caller sets owner, layer, type and the rest.
CL_BIT* SpawnBit(double x, double y, int lifetime, int index);
// A bent laser owned by an enemy or a bit (its last laser), with the muzzle effect.
CL_LASER* AttachLaserWithGlow(CL_ENEMY& owner, int count, double x, double y, double width,
                              double speed, double direction);
CL_LASER* AttachLaserWithGlow(CL_BIT& owner, int count, double x, double y, double width,
                              double speed, double direction);

// Hit radius, animation set, size and (when the type turns with its motion) face-movement of an
// Enemy.csv row. A type outside the table leaves the object as it is.
void ApplyEnemyType(CL_OBJECT_DATA& object, int type);
// Hit radius, animation set and size of a Bullet.csv row.
void ApplyBulletType(CL_OBJECT_DATA& object, int type);
