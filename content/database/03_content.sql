-- Chest prizes, one row per chest index (nine entries per list: one per chest of the large room).
-- Tokens: "WEA..." a ready-made weapon, "COL..." a brush colour, anything else a number of coins.
-- The lists after the loop hold coins and colours only, for when every weapon of the first list is won.
INSERT INTO Prize (prizeContent, prizeContentAfterLoop) VALUES
    ('50, 100, WEAPON_SWORD, 75, 150, 50, COLOR_GOLD, 100, 200', '50, 100, 75, 150, 50, 250, 100, 75, 200'),
    ('75, WEAPON_AXE, 100, 50, COLOR_PINK, 150, 75, 100, 250', '75, 100, 50, 150, 75, 100, 250, 50, 300'),
    ('100, 50, 150, WEAPON_HAMMER, 75, 100, 200, COLOR_CYAN, 50', '100, 50, 150, 75, 100, 200, 50, 300, 75'),
    ('WEAPON_SPEAR, 100, 75, 150, 50, COLOR_PURPLE, 200, 100, 75', '100, 75, 150, 50, 200, 100, 75, 300, 150'),
    ('150, 75, 100, WEAPON_TRIDENT, 200, 50, 100, COLOR_ORANGE, 250', '150, 75, 100, 200, 50, 100, 250, 75, 300'),
    ('100, 200, 75, 150, WEAPON_BAZOOKA, 100, 50, COLOR_RAINBOW, 300', '100, 200, 75, 150, 100, 50, 300, 150, 400');

-- The get-it-or-lose-it sequence of ready-made weapons, in unlock order (names are the weapon buttons'
-- item names).
INSERT INTO ProgressionUnlock (itemName) VALUES
    ('WEAPON_SWORD'),
    ('WEAPON_AXE'),
    ('WEAPON_HAMMER'),
    ('WEAPON_BOW'),
    ('WEAPON_SPEAR'),
    ('WEAPON_PISTOL'),
    ('WEAPON_TRIDENT'),
    ('WEAPON_LASER'),
    ('WEAPON_BAZOOKA');
