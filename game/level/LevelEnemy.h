#pragma once
// What the level generator tunes on an enemy it spawns: its health, shaped for the level's band
// and raised for a boss. The enemy's own component (game/gameplay/EnemyAI) implements it, so the
// generator reaches it on the spawned object without knowing play.

namespace zumbrel {

class LevelEnemy {
public:
    virtual int levelHealth() const = 0;
    virtual void setLevelHealth(int health) = 0;
    // Whether the enemy walks (a walker takes its band's hits differently).
    virtual bool levelMoves() const = 0;

protected:
    ~LevelEnemy() = default;
};

} // namespace zumbrel
