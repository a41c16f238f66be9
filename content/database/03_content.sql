-- Chest prizes, one row per chest index (nine entries per list: one per chest of the large room).
-- Entries: a ready-made weapon or a brush colour by its shop button's item name ("Weapon_..." and
-- "Color_..."), anything else a number of coins. Each first list holds one weapon and one colour; the lists
-- after the loop, used once a row's items are all won, hold coins only.
INSERT INTO Prize (prizeContent, prizeContentAfterLoop) VALUES
    ('50, 100, Weapon_Axe, 75, 150, 50, Color_Pink, 100, 200', '50, 100, 75, 150, 50, 250, 100, 75, 200'),
    ('75, Color_Teal, 100, 50, Weapon_Hammer, 150, 75, 100, 250', '75, 100, 50, 150, 75, 100, 250, 50, 300'),
    ('100, 50, Weapon_Shuriken, 150, 75, 100, 200, Color_Purple, 50', '100, 50, 150, 75, 100, 200, 50, 300, 75'),
    ('Color_Orange, 100, 75, 150, 50, Weapon_Bomb, 200, 100, 75', '100, 75, 150, 50, 200, 100, 75, 300, 150'),
    ('150, 75, Weapon_Blaster, 100, 200, 50, 100, Color_Lime, 250', '150, 75, 100, 200, 50, 100, 250, 75, 300'),
    ('100, 200, 75, Color_Brown, 150, 100, Weapon_Sword, 50, 300', '100, 200, 75, 150, 100, 50, 300, 150, 400');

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
