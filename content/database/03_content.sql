-- Chest prizes, one row per chest index (nine entries per list: one per chest of the large room).
-- Tokens: "WEA..." a ready-made weapon, "COL..." a brush colour (both by their shop button's item name),
-- anything else a number of coins. The lists after the loop hold coins only, for when every weapon of the
-- first list is won.
INSERT INTO Prize (prizeContent, prizeContentAfterLoop) VALUES
    ('50, 100, Weapon_Sword, 75, 150, 50, Color_Gold, 100, 200', '50, 100, 75, 150, 50, 250, 100, 75, 200'),
    ('75, Weapon_Axe, 100, 50, Color_Pink, 150, 75, 100, 250', '75, 100, 50, 150, 75, 100, 250, 50, 300'),
    ('100, 50, 150, Weapon_Hammer, 75, 100, 200, Color_Cyan, 50', '100, 50, 150, 75, 100, 200, 50, 300, 75'),
    ('Weapon_Spear, 100, 75, 150, 50, Color_Purple, 200, 100, 75', '100, 75, 150, 50, 200, 100, 75, 300, 150'),
    ('150, 75, 100, Weapon_Trident, 200, 50, 100, Color_Orange, 250', '150, 75, 100, 200, 50, 100, 250, 75, 300'),
    ('100, 200, 75, 150, Weapon_Bazooka, 100, 50, Color_Navy, 300', '100, 200, 75, 150, 100, 50, 300, 150, 400');

-- The get-it-or-lose-it sequence of ready-made weapons, in unlock order, by their weapon button's item name.
INSERT INTO ProgressionUnlock (itemName) VALUES
    ('Weapon_Sword'),
    ('Weapon_Axe'),
    ('Weapon_Hammer'),
    ('Weapon_Bow'),
    ('Weapon_Spear'),
    ('Weapon_Pistol'),
    ('Weapon_Trident'),
    ('Weapon_Laser'),
    ('Weapon_Bazooka');
